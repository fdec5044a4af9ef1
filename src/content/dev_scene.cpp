// The developer scene: one of everything the renderer draws, for looking at the renderer and
// for its reference screenshots. A lit floor and boxes, a sprite that faces the camera, a
// scrolling line, a monitor showing a second camera through a render texture, particles and
// a sky.
#include <cmath>

#include "content/scenes.h"
#include "platform/core/engine.h"
#include "platform/render/render.h"

namespace content {

namespace {

using namespace engine;

class DevSpinner : public Component {
public:
    float degreesPerSecond = 30.0f;
    // Scaling by the frame time keeps the speed the same at any frame rate.
    void Update() override {
        transform().Rotate(Vector3(0.0f, degreesPerSecond * Time::deltaTime(), 0.0f));
    }
};

// Scrolls the line's texture along it, one texture length per second.
class DevLineScroller : public Component {
public:
    Vector2 rate{1.0f, 0.0f};
    void LateUpdate() override {
        auto* line = GetComponent<LineRenderer>();
        // Without a line on the same object there is nothing to scroll, and the offset stands
        // still.
        if (!line) return;
        // Taking the offset down moves the picture towards higher texture coordinates; at the
        // default rate it stands at -2.5 after 2.5 seconds.
        offset_ -= rate * Time::deltaTime();
        line->material()->SetTextureOffset("_MainTex", offset_);
    }

private:
    Vector2 offset_{0.0f};
};

std::shared_ptr<Texture2D> Checker(int size, int cells, Color32 a, Color32 b) {
    std::vector<Color32> px(size_t(size * size));
    // Integer division gives the cell of a pixel, and the parity of the two cell numbers picks the
    // colour. With size 64 and 8 cells, x = 0 to 7 in the first row gives 0 and colour b, and x =
    // 8 gives 1 and colour a.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            px[size_t(y * size + x)] = ((x * cells / size + y * cells / size) % 2) ? a : b;
    auto t = Texture2D::Create(size, size, std::move(px));
    t->set_name("Checker");
    // Point filtering keeps the edges of the squares sharp instead of blending them.
    t->set_filterMode(FilterMode::Point);
    return t;
}

// A round face on a transparent ground, in the spirit of a nextbot's picture.
std::shared_ptr<Texture2D> Face(int n) {
    std::vector<Color32> px(size_t(n * n), Color32(0, 0, 0, 0));
    // Compares squared distances, which spares a square root; the rim itself counts as outside.
    auto inside = [](float x, float y, float cx, float cy, float r) {
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r;
    };
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Pixel centres scaled to 0 to 1, so the shapes keep their proportions at any picture
            // size.
            const float u = (float(x) + 0.5f) / float(n), v = (float(y) + 0.5f) / float(n);
            Color32 c(0, 0, 0, 0);
            // The shapes are painted in order and a later one replaces the colour below it, so the
            // head must come before the eyes and the mouth.
            if (inside(u, v, 0.5f, 0.5f, 0.48f)) c = Color32(250, 210, 60);
            if (inside(u, v, 0.34f, 0.62f, 0.08f) || inside(u, v, 0.66f, 0.62f, 0.08f))
                c = Color32(30, 20, 20);
            // The test on v keeps just the lower half of the circle, which makes an open smile
            // from 0.36 down to 0.16.
            if (inside(u, v, 0.5f, 0.36f, 0.2f) && v < 0.36f) c = Color32(170, 30, 40);
            px[size_t(y * n + x)] = c;
        }
    }
    auto t = Texture2D::Create(n, n, std::move(px));
    t->set_name("Face");
    return t;
}

// One light, opaque half and one darker, see-through half; repeated along the beam they form the
// moving bands.
std::shared_ptr<Texture2D> Stripes() {
    const int n = 64;
    std::vector<Color32> px(size_t(n * 4));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < n; ++x)
            px[size_t(y * n + x)] =
                x < n / 2 ? Color32(90, 220, 255, 255) : Color32(20, 60, 200, 90);
    auto t = Texture2D::Create(n, 4, std::move(px));
    t->set_name("Stripes");
    return t;
}

std::shared_ptr<Material> Lit(const Color& c) {
    auto m = Material::Create("Lit");
    m->set_color(c);
    return m;
}

// Returns the box so that a caller can add components to it, as the spinning one does. The
// position is the centre of the box.
GameObject& Box(const std::string& name, const Vector3& position, const Vector3& scale,
                const Color& c) {
    GameObject& box = CreatePrimitive(PrimitiveType::Cube, name);
    box.transform().set_position(position);
    box.transform().set_localScale(scale);
    box.GetComponent<MeshRenderer>()->set_sharedMaterial(Lit(c));
    return box;
}

}  // namespace

// Objects are made through the free creation functions, so the world passed in is not used here.
void BuildDevScene(World& world) {
    (void)world;
    RenderSettings::set_skybox(RenderSettings::CreateSkyMaterial());
    RenderSettings::set_ambientLight({0.32f, 0.34f, 0.40f, 1.0f});

    GameObject& sun = CreateGameObject("Sun");
    sun.transform().set_rotation(Euler(50.0f, -30.0f, 0.0f));
    sun.AddComponent<Light>().set_color(Color(1.0f, 0.96f, 0.88f));

    GameObject& cameraObject = CreateGameObject("Main Camera");
    cameraObject.set_tag("MainCamera");
    cameraObject.transform().set_position({0.0f, 3.0f, -8.0f});
    cameraObject.transform().LookAt({0.0f, 1.0f, 2.0f});
    cameraObject.AddComponent<Camera>().set_fieldOfView(60.0f);

    GameObject& floor = CreatePrimitive(PrimitiveType::Plane, "Floor");
    floor.transform().set_localScale({3.0f, 1.0f, 3.0f});
    auto floorMaterial = Lit(Color::white());
    floorMaterial->set_mainTexture(Checker(64, 8, Color32(200, 200, 200), Color32(120, 130, 120)));
    // Three repeats of an 8-cell picture give 24 squares along each side of the floor.
    floorMaterial->set_mainTextureScale({3.0f, 3.0f});
    floor.GetComponent<MeshRenderer>()->set_sharedMaterial(floorMaterial);

    // A box stands on the floor when its y is half its height: 0.5, 0.75 and 1.5 for the first
    // three. The spinning box, 0.8 high at 0.5, floats 0.1 above it.
    Box("Red Box", {-3.0f, 0.5f, 1.0f}, Vec3::one, {0.85f, 0.2f, 0.2f});
    Box("Green Box", {-1.2f, 0.75f, 3.0f}, Vector3(1.5f), {0.25f, 0.75f, 0.3f});
    Box("Blue Tower", {2.2f, 1.5f, 4.0f}, {1.0f, 3.0f, 1.0f}, {0.25f, 0.4f, 0.9f});
    Box("Spinning Box", {0.6f, 0.5f, 0.0f}, Vector3(0.8f), {0.95f, 0.75f, 0.2f})
        .AddComponent<DevSpinner>()
        .degreesPerSecond = 45.0f;
    GameObject& ball = CreatePrimitive(PrimitiveType::Sphere, "Ball");
    ball.transform().set_position({-2.4f, 0.5f, -1.5f});
    ball.GetComponent<MeshRenderer>()->set_sharedMaterial(Lit({0.9f, 0.9f, 0.95f}));

    // A flat picture that always faces the camera.
    GameObject& bot = CreateGameObject("Nextbot Sprite");
    bot.transform().set_position({3.6f, 1.4f, 1.0f});
    // At 64 pixels per unit the 128-pixel face is 2 units wide, and the pivot in its middle puts
    // it between 0.4 and 2.4 in height.
    bot.AddComponent<SpriteRenderer>().set_sprite(
        Sprite::Create(Face(128), Rect(0, 0, 128, 128), {0.5f, 0.5f}, 64.0f));

    // A curved beam whose texture runs along it.
    GameObject& beam = CreateGameObject("Beam");
    auto& line = beam.AddComponent<LineRenderer>();
    std::vector<Vector3> arc;
    for (int i = 0; i < 12; ++i) {
        // Dividing by 11, one less than the number of points, makes t end at exactly 1, so the
        // beam runs from x = -4 to x = 4. The sine lifts it from 2.6 at the ends to nearly 3.8 in
        // the middle.
        const float t = float(i) / 11.0f;
        arc.emplace_back(-4.0f + 8.0f * t, 2.6f + std::sin(t * Mathf::PI) * 1.2f, 6.0f);
    }
    line.SetPositions(std::move(arc));
    line.set_startWidth(0.25f);
    line.set_endWidth(0.1f);
    // Tiling repeats the stripes along the beam instead of stretching one copy over its whole
    // length.
    line.set_textureMode(LineTextureMode::Tile);
    auto beamMaterial = Material::Create("Line");
    beamMaterial->set_mainTexture(Stripes());
    line.set_sharedMaterial(beamMaterial);
    beam.AddComponent<DevLineScroller>();

    // A monitor: a second camera renders the scene from above into a texture on a screen.
    auto feed = std::make_shared<RenderTexture>(320, 180, 24);
    feed->set_name("Monitor Feed");
    GameObject& monitorCamera = CreateGameObject("Monitor Camera");
    monitorCamera.transform().set_position({6.0f, 7.0f, -4.0f});
    monitorCamera.transform().LookAt({0.0f, 0.5f, 2.0f});
    auto& feedCamera = monitorCamera.AddComponent<Camera>();
    // The camera and the screen's material below share this texture: one draws into it, the other
    // shows it.
    feedCamera.set_targetTexture(feed);
    feedCamera.set_depth(-1.0f);  // before the main camera, so the screen shows this frame's feed
    feedCamera.set_clearFlags(CameraClearFlags::SolidColor);
    feedCamera.set_backgroundColor(Color(0.1f, 0.1f, 0.12f));

    Box("Monitor Frame", {-4.6f, 2.2f, 4.5f}, {3.4f, 2.0f, 0.2f}, {0.15f, 0.15f, 0.17f});
    GameObject& screen = CreatePrimitive(PrimitiveType::Quad, "Monitor Screen");
    // The frame's front face is at 4.5 - 0.1 = 4.4, so the screen sits 0.02 in front of it; at the
    // same depth the two would flicker.
    screen.transform().set_position({-4.6f, 2.2f, 4.38f});
    // 3.2 to 1.8 is the same ratio as the feed's 320 to 180, so the picture is not distorted.
    screen.transform().set_localScale({3.2f, 1.8f, 1.0f});
    // Unlit, so the scene's light does not shade the feed a second time.
    auto screenMaterial = Material::Create("Unlit");
    screenMaterial->set_mainTexture(feed);
    screen.GetComponent<MeshRenderer>()->set_sharedMaterial(screenMaterial);

    // A small fountain of sparks.
    GameObject& sparks = CreateGameObject("Sparks");
    // This is the middle of the green box's top: its centre is at 0.75 and it is 1.5 high.
    sparks.transform().set_position({-1.2f, 1.5f, 3.0f});
    // Turns the forward axis, along which the sparks leave, to point straight up.
    sparks.transform().set_rotation(Euler(-90.0f, 0.0f, 0.0f));
    auto& ps = sparks.AddComponent<ParticleSystem>();
    // 40 sparks a second, living 1.2 seconds each, keep about 48 in the air.
    ps.set_emissionRate(40.0f);
    ps.set_startSpeed(2.5f);
    ps.set_startLifetime(1.2f);
    ps.set_startSize(0.15f);
    ps.set_gravityModifier(0.3f);
    ps.set_startColor(Color(1.0f, 0.6f, 0.2f, 1.0f));
}

}  // namespace content
