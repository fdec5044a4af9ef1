/*
 * Builds the portal maps' objects in code: walls, the linked portal pair, the flying player,
 * boxes, teleporters and skies. CreatePortalPair comes before CreatePortalPlayer, because the
 * player's recursive renderer, crosshair and gun are all wired to the pair it returns.
 * CreatePortalPlayer also sets up the gun HUD, the touch controls and the pause screen around the
 * new player. The portal meshes and the tile texture are made on first use and then shared, while
 * walls, boxes and portals each get a material of their own.
 */
#include "content/portal_templates.h"

#include <algorithm>
#include <cmath>

#include "character/cursor_lock.h"
#include "content/box_thrower.h"
#include "content/pause_screen.h"
#include "content/portal_map_exit.h"
#include "content/ui_kit.h"
#include "matches/match_pause.h"
#include "platform/audio/audio_listener.h"
#include "platform/input/cross_platform_input.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/render.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/on_screen_button.h"
#include "platform/ui/on_screen_stick.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/touch_pad.h"
#include "portals/camera_move.h"
#include "portals/crosshair.h"
#include "portals/player_controller.h"
#include "portals/portal.h"
#include "portals/portal_pair.h"
#include "portals/portal_placement.h"
#include "portals/portal_teleport.h"
#include "portals/recursive_portal_camera.h"
#include "portals/tarvo_camera.h"

namespace content {

using namespace engine;

namespace {

// The surface mesh, the frame and the trigger volume all take their size from these, so a change
// here keeps the three in step. With the frame the outer size is 2.3 x 4.3.
constexpr float kPortalWidth = 2.0f, kPortalHeight = 4.0f;
constexpr float kFrame = 0.15f;  // width of the frame around the surface

// Rectangles on z = `z` facing -z, appended to one mesh.
struct FlatMesh {
    // `vertices` and `uv` run in parallel, four entries per rectangle, and `triangles` indexes
    // both.
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<uint32_t> triangles;
    void Rect(float x0, float y0, float x1, float y1, float z) {
        // Taken before the insert, so it is the index of this rectangle's first corner. The second
        // rectangle gets base 4 and the triangles 4, 5, 6 and 4, 6, 7.
        const auto base = uint32_t(vertices.size());
        vertices.insert(vertices.end(), {{x0, y0, z}, {x0, y1, z}, {x1, y1, z}, {x1, y0, z}});
        uv.insert(uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        // Clockwise seen from -z, the front.
        triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    // Hands the vectors over to the mesh, so a FlatMesh is good for one Make, called after the
    // last Rect.
    std::shared_ptr<Mesh> Make(const char* name) {
        auto m = std::make_shared<Mesh>();
        m->set_name(name);
        m->SetVertices(std::move(vertices));
        m->SetUVs(std::move(uv));
        // The count comes from the mesh, since `vertices` was given away above; SetVertices
        // therefore has to run first.
        m->SetNormals(std::vector<Vector3>(m->vertexCount(), -Vec3::forward));
        m->SetTriangles(std::move(triangles));
        return m;
    }
};

// Returns a new material on each call, so a texture or tiling set on one wall leaves the others
// alone.
std::shared_ptr<Material> LitColour(const Color& c) {
    auto m = Material::Create("Lit");
    m->set_color(c);
    return m;
}

// Square tiles with darker grout, so that walls and floors show their distance and slope.
const std::shared_ptr<Texture2D>& Tiles() {
    static const std::shared_ptr<Texture2D> tiles = [] {
        const int n = 64;
        std::vector<Color32> px(size_t(n * n));
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Grout lies along two edges only, 2 pixels wide; where the tile repeats, each
                // neighbour supplies the line for the other two edges.
                const bool grout = x < 2 || y < 2;
                // The remainder is 0 to 8, so tile pixels range from 224 to 232, a faint grain. At
                // x = 3, y = 2 the sum is 47, the remainder 2 and the value 230.
                const uint8_t v = grout ? 150 : uint8_t(232 - ((x * 7 + y * 13) % 9));
                px[size_t(y * n + x)] = Color32(v, v, v);
            }
        // Mipmapped, so the grout of far walls blends instead of shimmering.
        auto t = Texture2D::Create(n, n, std::move(px), true);
        t->set_name("Tiles");
        t->set_filterMode(FilterMode::Trilinear);
        t->set_anisoLevel(8);
        return t;
    }();
    return tiles;
}

// Both anchors get the same point, so `size` is the element's real size and `position` is its
// offset from that point of the parent. Anchor {1, 0} with position {-220, 260} lands 220 left of
// the parent's right edge and 260 above its bottom.
GameObject& UiElement(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position,
                      Vector2 size) {
    GameObject& go = CreateGameObject(name, &parent);
    RectTransform& rt = EnsureRectTransform(go);
    rt.set_anchorMax(anchor);
    rt.set_anchorMin(anchor);
    rt.set_anchoredPosition(position);
    rt.set_sizeDelta(size);
    return go;
}

Canvas& ScreenCanvas(const std::string& name, int order) {
    return *ui::Canvas(World::current(), name.c_str(), order).GetComponent<Canvas>();
}

// A round-ish marker of the portal gun: a small square in the portal's colour.
Image& Marker(const std::string& name, Transform& parent, Vector2 offset) {
    return UiElement(name, parent, {0.5f, 0.5f}, offset, {10.0f, 18.0f}).AddComponent<Image>();
}

// Holds the legacy axis `axis` at `value` while pressed (the touch layout's climb and dive).
class AxisButton : public UIBehaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    // Both fields are filled in by TouchLayout after the component is added; +1 climbs and -1
    // dives on the same axis.
    std::string axis;
    float value = 1.0f;
    void OnPointerDown(PointerEventData&) override {
        // Registered on the press itself, so the axis exists by the time SetAxis writes to it, and
        // a layout that is never touched registers nothing.
        CrossPlatformInput::RegisterVirtualAxis(axis);
        CrossPlatformInput::SetAxis(axis, value);
    }
    void OnPointerUp(PointerEventData&) override { CrossPlatformInput::SetAxisZero(axis); }
    void OnDisable() override {
        // A button switched off while held may get no pointer-up, which would leave the axis stuck
        // at `value`. The check is needed because a button that was never pressed has not
        // registered the axis.
        if (CrossPlatformInput::AxisExists(axis)) CrossPlatformInput::SetAxisZero(axis);
        UIBehaviour::OnDisable();
    }
};

// The word on a touch control, across its middle.
void ControlLabel(GameObject& control, const std::string& label) {
    auto& text = UiElement("Label", control.transform(), {0.5f, 0.5f}, {0, 0}, {120, 40})
                     .AddComponent<Text>();
    text.set_text(label);
    text.set_fontSize(22);
    text.set_alignment(TextAnchor::MiddleCenter);
}

// Anchored to the bottom right corner, so x in `position` is negative. The press is passed on as
// the gamepad control named by `controlPath`.
void TouchButton(const std::string& name, const std::string& label, Transform& parent,
                 Vector2 position, const std::string& controlPath) {
    GameObject& go = UiElement(name, parent, {1.0f, 0.0f}, position, {120.0f, 120.0f});
    go.AddComponent<Image>().set_color(Color(1.0f, 1.0f, 1.0f, 0.25f));
    go.AddComponent<OnScreenButton>().set_controlPath(controlPath);
    ControlLabel(go, label);
}

// The free-fly camera turns cameraSpeed degrees per unit of look axis; the pad's swipe is scaled
// so that a swipe turns the view as far as it does in the timed maps.
constexpr float kLookPadSensitivity = 1.0f / CameraMove::cameraSpeed;

// The look pad is created first so that the controls made after it come later among the siblings.
// On a canvas 1920 wide, the pad's centre at 0.75 and its width of 960 cover x from 960 to 1920.
void TouchLayout(Transform& canvas) {
    // The right half turns the view; the buttons lie over it.
    GameObject& pad = UiElement("Look Pad", canvas, {0.75f, 0.5f}, {0, 0}, {960.0f, 1080.0f});
    // Fully transparent, so the pad spans its half without tinting the view.
    pad.AddComponent<Image>().set_color(Color(0.0f, 0.0f, 0.0f, 0.0f));
    auto& look = pad.AddComponent<TouchPad>();
    look.set_Xsensitivity(kLookPadSensitivity);
    look.set_Ysensitivity(kLookPadSensitivity);
    // Right thumb: the gun and the throw; left thumb: flying.
    TouchButton("Btn Portal Blue", "蓝门", canvas, {-220.0f, 260.0f},
                "<Gamepad>/buttonSouth");  // "Fire1"
    TouchButton("Btn Portal Orange", "橙门", canvas, {-90.0f, 330.0f},
                "<Gamepad>/buttonEast");  // "Fire2"
    TouchButton("Btn Throw", "投掷", canvas, {-90.0f, 180.0f},
                "<Gamepad>/buttonNorth");  // "Jump"
    GameObject& stick = UiElement("Stick Move", canvas, {0.0f, 0.0f}, {200.0f, 200.0f}, {160, 160});
    stick.AddComponent<Image>().set_color(Color(1.0f, 1.0f, 1.0f, 0.2f));
    stick.AddComponent<OnScreenStick>().set_controlPath("<Gamepad>/leftStick");
    // The two buttons are 100 high and centred 120 apart, which leaves a gap of 20 between them.
    // At x = 380 they also clear the stick, whose right edge is at 280.
    for (auto [name, y, value] :
         {std::tuple{"上升", 420.0f, 1.0f}, std::tuple{"下降", 300.0f, -1.0f}}) {
        GameObject& b = UiElement(name, canvas, {0.0f, 0.0f}, {380.0f, y}, {100.0f, 100.0f});
        b.AddComponent<Image>().set_color(Color(1.0f, 1.0f, 1.0f, 0.2f));
        ControlLabel(b, name);
        auto& axis = b.AddComponent<AxisButton>();
        axis.axis = "Elevation";
        axis.value = value;
    }
}

}  // namespace

// `center` is a world position even with a parent, because it is set after SetParent. `size` goes
// in as local scale, so a scaled parent would stretch the wall. The layer decides whether the wall
// takes portals.
GameObject& PortalWall(const std::string& name, const Vector3& center, const Vector3& size,
                       int layer, const Color& colour, Transform* parent) {
    GameObject& wall = CreatePrimitive(PrimitiveType::Cube, name);
    if (parent) wall.transform().SetParent(parent, false);
    wall.transform().set_position(center);
    wall.transform().set_localScale(size);
    wall.set_layer(layer);
    wall.AddComponent<BoxCollider>();
    auto material = LitColour(colour);
    material->set_mainTexture(Tiles());
    // About one tile per unit along the wall's two longest sides.
    float a = size.x, b = size.y, c = size.z;
    // Three swaps sort the sides in descending order, leaving the thickness in c. A wall of 0.5 x
    // 4 x 10 goes from (0.5, 4, 10) to (4, 0.5, 10), (4, 10, 0.5) and (10, 4, 0.5), so it gets 10
    // by 4 tiles.
    if (a < b) std::swap(a, b);
    if (b < c) std::swap(b, c);
    if (a < b) std::swap(a, b);
    // Rounding keeps whole tiles, so the pattern is not cut off at an edge. The minimum of 1 is
    // for sides under half a unit: 0.3 would round to 0 and smear a single texel over the face.
    material->set_mainTextureScale({std::max(1.0f, std::round(a)), std::max(1.0f, std::round(b))});
    wall.GetComponent<MeshRenderer>()->set_sharedMaterial(material);
    return wall;
}

// Centred on the origin, x from -1 to 1 and y from -2 to 2, so a portal's position is the middle
// of its opening.
const std::shared_ptr<Mesh>& PortalSurfaceMesh() {
    static const std::shared_ptr<Mesh> mesh = [] {
        FlatMesh m;
        m.Rect(-kPortalWidth / 2, -kPortalHeight / 2, kPortalWidth / 2, kPortalHeight / 2, 0.0f);
        return m.Make("Portal Surface");
    }();
    return mesh;
}

const std::shared_ptr<Mesh>& PortalFrameMesh() {
    static const std::shared_ptr<Mesh> mesh = [] {
        FlatMesh m;
        // The small negative z puts the frame just in front of the surface, on the side both face,
        // so the two do not share a plane and flicker.
        const float w = kPortalWidth / 2, h = kPortalHeight / 2, f = kFrame, z = -0.002f;
        // Bottom and top run the full outer width and own the corners, x from -1.15 to 1.15. The
        // side bars span only -h to h, so the four meet without overlapping.
        m.Rect(-w - f, -h - f, w + f, -h, z);  // bottom
        m.Rect(-w - f, h, w + f, h + f, z);    // top
        m.Rect(-w - f, -h, -w, h, z);          // left
        m.Rect(w, -h, w + f, h, z);            // right
        return m.Make("Portal Frame");
    }();
    return mesh;
}

// Index 0 is blue and takes `first`, index 1 is orange and takes `second`. The returned pointers
// refer to components that belong to the created objects.
PortalPairParts CreatePortalPair(const PortalPose& first, const PortalPose& second) {
    PortalPairParts parts;
    GameObject& root = CreateGameObject("Portals");
    const PortalPose* poses[] = {&first, &second};
    const Color colours[] = {kPortalBlue, kPortalOrange};
    for (int i = 0; i < 2; ++i) {
        GameObject& go =
            CreateGameObject(i == 0 ? "Portal Blue" : "Portal Orange", &root.transform());
        go.set_tag("Portal");
        go.set_layer(kPortalLayer);
        go.transform().SetPositionAndRotation(poses[i]->position, poses[i]->rotation);
        go.AddComponent<MeshFilter>().set_sharedMesh(PortalSurfaceMesh());
        // One material per portal, so what is set on one surface does not appear on the other.
        go.AddComponent<MeshRenderer>().set_sharedMaterial(Material::Create("Portal/Surface"));
        auto& volume = go.AddComponent<BoxCollider>();
        volume.set_isTrigger(true);
        // The depth of 1.6 reaches 0.8 to either side of the surface, so a traveller is inside the
        // trigger before it gets to the opening.
        volume.set_size({kPortalWidth, kPortalHeight, 1.6f});
        GameObject& frame = CreateGameObject("Frame", &go.transform());
        frame.set_layer(kPortalLayer);
        frame.AddComponent<MeshFilter>().set_sharedMesh(PortalFrameMesh());
        auto& outline = frame.AddComponent<MeshRenderer>();
        outline.set_sharedMaterial(Material::Create("Portal/Outline"));
        auto& portal = go.AddComponent<Portal>();
        portal.outlineRenderer = outline;
        portal.portalColour = colours[i];
        // A mask with the single bit 1 << 13 = 8192, so only walls that take portals count for
        // placement.
        portal.placementMask = 1 << kPortalSurfaceLayer;
        // May be null: PortalPose leaves the wall empty unless the caller names one.
        portal.wallCollider = poses[i]->wall;
        parts.portals[size_t(i)] = &portal;
    }
    // Linked after the loop, because each portal needs the other to exist already.
    parts.portals[0]->otherPortal = parts.portals[1];
    parts.portals[1]->otherPortal = parts.portals[0];
    // Added last, when both portals already stand under the root.
    parts.pair = &root.AddComponent<PortalPair>();
    return parts;
}

// `portals` must be the filled result of CreatePortalPair. The gun is added late because it needs
// the finished crosshair, and the pause screen comes last because it needs the components it has
// to stop.
PortalPlayerParts CreatePortalPlayer(const Vector3& position, float yaw,
                                     const PortalPairParts& portals,
                                     std::shared_ptr<Material> sky) {
    PortalPlayerParts parts;
    GameObject& go = CreateGameObject("Player");
    go.set_tag("Player");
    go.transform().SetPositionAndRotation(position, Euler(0.0f, yaw, 0.0f));
    auto& body = go.AddComponent<Rigidbody>();
    body.set_useGravity(false);
    // The camera is a child of this body, so a spin picked up from a collision would turn the
    // view.
    body.set_freezeRotation(true);
    // Checks the path between physics steps, so a fast flight does not skip through a thin wall.
    body.set_collisionDetectionMode(CollisionDetectionMode::Continuous);
    go.AddComponent<SphereCollider>().set_radius(0.5f);
    auto& look = go.AddComponent<CameraMove>();
    parts.player = &go.AddComponent<PlayerController>();
    auto& thrower = go.AddComponent<BoxThrower>();
    thrower.body = body;

    GameObject& cameraObject = CreateGameObject("Main Camera", &go.transform());
    cameraObject.set_tag("MainCamera");
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.set_fieldOfView(65.0f);
    // The camera sits at the centre of a sphere of radius 0.5, so a wall the player touches is 0.5
    // away, well beyond the near plane, and is not cut open.
    camera.set_nearClipPlane(0.05f);
    camera.set_clearFlags(CameraClearFlags::Skybox);
    cameraObject.AddComponent<AudioListener>();
    parts.camera = &camera;

    // A sky dome around the camera: the world-swap doorway changes its material.
    GameObject& dome = CreatePrimitive(PrimitiveType::Sphere, "Sky Dome");
    // Parented without keeping its world pose, so the dome is centred on the camera and travels
    // with it; the player never gets nearer to the sky.
    dome.transform().SetParent(&cameraObject.transform(), false);
    // The built-in sphere is 1 across, so this is a radius of 400. It has to stay inside the
    // camera's far plane and outside everything the map draws.
    dome.transform().set_localScale(Vector3(800.0f));
    auto& domeRenderer = *dome.GetComponent<MeshRenderer>();
    domeRenderer.set_sharedMaterial(sky);
    cameraObject.AddComponent<TarvoCamera>().skyboxRenderer = domeRenderer;

    // Has no parent, so the player's movement does not drag it along while it is posed for a
    // portal's view.
    GameObject& portalCameraObject = CreateGameObject("Portal Camera");
    auto& portalCamera = portalCameraObject.AddComponent<Camera>();
    portalCamera.set_enabled(false);  // rendered on demand, level by level
    // Field of view and near plane must equal the main camera's, or the image inside a portal
    // would not line up with the scene around it. They are copied once, here.
    portalCamera.set_fieldOfView(camera.fieldOfView());
    portalCamera.set_nearClipPlane(camera.nearClipPlane());
    auto& renderer = cameraObject.AddComponent<RecursivePortalCamera>();
    renderer.portals = {portals.portals[0], portals.portals[1]};
    renderer.portalCamera = portalCamera;
    parts.portalRenderer = &renderer;

    // The gun's markers either side of the centre, and the touch layout.
    Canvas& hud = ScreenCanvas("Portal Gun HUD", 10);
    GameObject& crosshairObject =
        UiElement("Crosshair", hud.transform(), {0.5f, 0.5f}, {0, 0}, {60, 60});
    auto& crosshair = crosshairObject.AddComponent<Crosshair>();
    crosshair.portalPair = portals.pair;
    // Markers are 10 wide and centred 14 from the middle, so they cover -19 to -9 and 9 to 19 and
    // leave the aiming point free.
    crosshair.inPortalImg = Marker("In Portal", crosshairObject.transform(), {-14.0f, 0.0f});
    crosshair.outPortalImg = Marker("Out Portal", crosshairObject.transform(), {14.0f, 0.0f});
    parts.crosshair = &crosshair;
    TouchLayout(hud.transform());
    // The menu button and the pause screen each capture a copy of this reference and test it
    // before calling Leave.
    Ref<PortalMapExit> exit(hud.gameObject().AddComponent<PortalMapExit>());
    // Pinned like the pause button beside it, so a wider screen does not push it under that one.
    ui::PinToSide(ui::Button(
                      hud.transform(), "Btn Menu", "返回菜单", {150.0f, 1020.0f}, {260.0f, 90.0f},
                      [exit] {
                          if (exit) exit->Leave();
                      },
                      ui::kGrey, 30)
                      .gameObject());

    auto& gun = go.AddComponent<PortalPlacement>();
    gun.portals = portals.pair;
    // Layer 2 is not in this mask, so a shot passes through teleporters and doorways to the wall
    // behind.
    gun.layerMask = kPortalShotMask;
    gun.crosshair = crosshair;
    parts.gun = &gun;

    MatchPause& pause = BuildPauseScreen(World::current(), [exit] {
        if (exit) exit->Leave();
    });
    // The held free-cursor key lets the mouse reach the buttons; the pause frees it itself, so
    // the lock is the first thing it stops.
    auto& cursor = go.AddComponent<Velmora::Brackfield::CursorLock>();
    pause.stoppedWhilePaused = {Ref<Component>(cursor), Ref<Component>(look),
                                Ref<Component>(thrower), Ref<Component>(gun)};
    PauseButton(hud.transform(), pause, {370.0f, 1020.0f});
    return parts;
}

// The scale of 0.6 applies to mesh and collider alike, so the two stay the same size.
GameObject& PortalBox(const std::string& name, const Vector3& position, const Color& colour) {
    GameObject& box = CreatePrimitive(PrimitiveType::Cube, name);
    box.transform().set_position(position);
    box.transform().set_localScale(Vector3(0.6f));
    box.GetComponent<MeshRenderer>()->set_sharedMaterial(LitColour(colour));
    box.AddComponent<BoxCollider>();
    auto& body = box.AddComponent<Rigidbody>();
    body.set_mass(2.0f);
    // A thrown box is small and quick; without this it could cross a thin wall between two steps.
    body.set_collisionDetectionMode(CollisionDetectionMode::Continuous);
    box.AddComponent<PortalableObject>();
    return box;
}

// Each teleporter brings its own loading screen, built here and left hidden. The component on the
// pad is then given the scene to load, the name to show and the parts of that screen.
Velmora::Brackfield::PortalTeleport& CreateTeleporter(const Vector3& position,
                                                      const std::string& sceneName,
                                                      const std::string& displayName) {
    GameObject& pad = CreatePrimitive(PrimitiveType::Cylinder, "Teleporter");
    // This layer is missing from kPortalShotMask, so the pad does not block the portal gun.
    pad.set_layer(kPortalTriggerLayer);
    pad.transform().set_position(position);
    pad.transform().set_localScale({2.0f, 1.5f, 2.0f});
    auto glow = Material::Create("Unlit");
    glow->set_color({0.55f, 0.25f, 0.95f, 1.0f});
    pad.GetComponent<MeshRenderer>()->set_sharedMaterial(glow);
    auto& volume = pad.AddComponent<BoxCollider>();
    volume.set_isTrigger(true);

    Canvas& canvas = ScreenCanvas("Loading Screen", 100);
    GameObject& screen = canvas.gameObject();
    auto& group = screen.AddComponent<CanvasGroup>();
    // The zero size is only a placeholder: StretchToParent then makes the background fill the
    // canvas.
    GameObject& back = UiElement("Background", screen.transform(), {0.5f, 0.5f}, {0, 0}, {0, 0});
    EnsureRectTransform(back).StretchToParent();
    back.AddComponent<Image>().set_color(Color(0.05f, 0.04f, 0.1f, 1.0f));
    GameObject& label =
        UiElement("Scene Name", screen.transform(), {0.5f, 0.5f}, {0, 0}, {900, 120});
    auto& text = label.AddComponent<RichTextLabel>();
    text.set_fontSize(56);
    text.set_alignment(TextAnchor::MiddleCenter);
    // Hidden once its children are in place, so the map does not start behind an opaque screen.
    screen.SetActive(false);

    auto& teleport = pad.AddComponent<Velmora::Brackfield::PortalTeleport>();
    teleport.displayName = displayName;
    teleport.sceneToLoad = sceneName;
    teleport.loadingScreen = screen;
    teleport.canvasGroup = group;
    teleport.sceneText = text;
    return teleport;
}

// Makes a new material on each call, so a map that wants the same sky in two places has to keep
// the pointer.
std::shared_ptr<Material> DaySky() {
    auto sky = RenderSettings::CreateSkyMaterial();
    sky->set_name("Day Sky");
    return sky;
}

// Passes its own violet, orange and near-black where DaySky relies on the default colours.
std::shared_ptr<Material> DuskSky() {
    auto sky = RenderSettings::CreateSkyMaterial(
        {0.28f, 0.12f, 0.42f, 1.0f}, {0.95f, 0.45f, 0.3f, 1.0f}, {0.12f, 0.08f, 0.12f, 1.0f});
    sky->set_name("Dusk Sky");
    return sky;
}

}  // namespace content
