/*
 * Renders the world's cameras into the screen, a scaled-down scene picture or a camera's own
 * texture, and logs what was drawn. Components register and unregister themselves, and the lists
 * hold plain pointers that this class does not own. Render raises the serial, then RenderCamera
 * culls, raises the hooks, reads camera and target again, draws through RenderInto and runs the
 * image effects. RenderInto gathers sky, lights and shadows for the pass, and the serial keeps the
 * shadow work to one update per render phase. Hooks can destroy objects or render further cameras,
 * so references are checked again after them and the cameras in progress are kept on a stack.
 */
#include "platform/render/render_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/hook_delivery.h"
#include "platform/core/layer_mask.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "platform/render/skybox.h"

namespace engine {

namespace {
constexpr size_t kMaxNesting = 16;  // cameras rendered from inside other cameras' hooks

// Removes the first match and keeps the order of the rest, which cameras of equal depth and the
// choice of the sun rely on. An item that is not in the list is ignored.
template <class T>
void EraseOne(std::vector<T*>& v, T* item) {
    auto it = std::find(v.begin(), v.end(), item);
    if (it != v.end()) v.erase(it);
}

bool RendersImage(const Component& c) {
    return (c.hookMask() & kHookRenderImage) != 0;
}

// The post-processing chain: each enabled component of the camera's object that overrides
// OnRenderImage, in component order.
constexpr HookCall kRenderImage{
    .hook = "OnRenderImage", .receivers = HookReceivers::Enabled, .accepts = RendersImage};

template <class F>
void ForEachComponent(GameObject& go, const char* hook, F&& f) {
    DeliverHook(go, {.hook = hook, .receivers = HookReceivers::Enabled}, f);
}
}  // namespace

// Starting with a headless backend means backend_ can be used without a null check from the first
// call on; UseBackend keeps that rule.
RenderSystem::RenderSystem(World& world)
    : world_(world), backend_(std::make_unique<HeadlessBackend>()) {}

RenderSystem::~RenderSystem() {
    // Components that outlive us (none, normally) must not call back.
    for (Renderer* r : renderers_) r->system_ = nullptr;
}

void RenderSystem::UseBackend(std::unique_ptr<RenderBackend> backend) {
    // Passing null puts the headless backend back rather than leaving none.
    backend_ = backend ? std::move(backend) : std::make_unique<HeadlessBackend>();
    shadowCache_.Forget();  // the new backend has no map yet
}

// ---------------------------------------------------------------- registries

void RenderSystem::Register(Renderer& r) {
    // A slot of size_t(-1) marks a renderer that is not in the list, so registering twice changes
    // nothing.
    if (r.slot_ != size_t(-1)) return;
    r.slot_ = renderers_.size();
    renderers_.push_back(&r);
}

void RenderSystem::Unregister(Renderer& r) {
    // The last test makes sure that the slot really holds this renderer, so a stale slot cannot
    // remove another one.
    if (r.slot_ == size_t(-1) || r.slot_ >= renderers_.size() || renderers_[r.slot_] != &r) return;
    // Fills the gap with the last renderer, which avoids a search but does not keep the order:
    // removing A from [A, B, C] leaves [C, B], with C's slot now 0.
    Renderer* last = renderers_.back();
    renderers_[r.slot_] = last;
    last->slot_ = r.slot_;
    renderers_.pop_back();
    // Must come after the move: when r is itself the last renderer, the line that sets last->slot_
    // writes to r too.
    r.slot_ = size_t(-1);
}

void RenderSystem::Register(Camera& c) {
    if (std::find(cameras_.begin(), cameras_.end(), &c) == cameras_.end()) cameras_.push_back(&c);
}
void RenderSystem::Unregister(Camera& c) {
    EraseOne(cameras_, &c);
}
void RenderSystem::Register(Light& l) {
    if (std::find(lights_.begin(), lights_.end(), &l) == lights_.end()) lights_.push_back(&l);
}
void RenderSystem::Unregister(Light& l) {
    EraseOne(lights_, &l);
}

std::vector<Camera*> RenderSystem::cameras() const {
    // Sorts a copy, so cameras_ keeps its order of registration, and hooks that register or
    // unregister cameras do not disturb a caller's loop.
    std::vector<Camera*> out = cameras_;
    std::stable_sort(out.begin(), out.end(),
                     [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
    return out;
}

// Takes the first match in order of registration; depth plays no part. Returns null when no
// enabled camera has the tag.
Camera* RenderSystem::mainCamera() const {
    for (Camera* c : cameras_)
        if (c->CompareTag("MainCamera") && c->isActiveAndEnabled()) return c;
    return nullptr;
}

void RenderSystem::OnSceneUnloaded(const Scene&) {
    // Puts the scene settings back to the values they have in a new RenderSystem, so one scene's
    // look does not carry over into the next.
    skybox.reset();
    ambientLight = Color(0.35f, 0.37f, 0.42f, 1.0f);
    fog = FogSetup{};
    shadowDistance = 40.0f;
}

// ---------------------------------------------------------------- frame

RenderTexture& RenderSystem::screenTarget() {
    // The target is made on first use and given the present screen size on every call, so callers
    // should ask again rather than rely on an earlier size.
    if (!screen_) screen_ = RenderTexture::CreateScreenTarget();
    screen_->ResizeScreenTarget(Screen::width(), Screen::height());
    return *screen_;
}

RenderTexture& RenderSystem::sceneTarget() {
    RenderTexture& screen = screenTarget();
    const float scale = RenderSettings::resolutionScale();
    // A backend that draws nothing gains nothing from a smaller picture, so the screen itself is
    // used.
    if (scale >= 1.0f || !backend_->draws()) return screen;
    // Rounds to the nearest pixel and never goes below 1: a width of 1281 at scale 0.5 gives
    // 640.5, which becomes 641.
    const int w = std::max(1, int(std::lround(float(screen.width()) * scale)));
    const int h = std::max(1, int(std::lround(float(screen.height()) * scale)));
    // The picture is kept between frames and made anew only when the wanted size changes.
    if (!scaledScene_ || scaledScene_->width() != w || scaledScene_->height() != h) {
        scaledScene_ = std::make_shared<RenderTexture>(w, h, 24);
        scaledScene_->set_name("Scaled Scene");
        scaledScene_->set_wrapMode(TextureWrapMode::Clamp);
    }
    // Tells PresentScaledScene that there is something to stretch. Without it a frame whose
    // cameras all use textures would copy an old picture over the screen.
    scaledThisFrame_ = true;
    return *scaledScene_;
}

void RenderSystem::PresentScaledScene() {
    if (!scaledThisFrame_ || !scaledScene_) return;
    scaledThisFrame_ = false;
    RenderTexture& screen = screenTarget();
    backend_->Blit(*scaledScene_, screen, {0, 0, screen.width(), screen.height()}, nullptr);
    screen.NoteWritten();
}

void RenderSystem::Render() {
    // Raised before any camera renders, since UpdateShadows compares it to find out whether this
    // phase's shadows are done, and visible renderers are marked with it.
    ++serial_;
    backend_->BeginFrame();
    for (Camera* c : cameras()) {
        // A hook may have disabled or destroyed a later camera.
        Ref<Camera> keep(c);
        if (keep && c->isActiveAndEnabled()) RenderCamera(*c, false);
    }
    // Has to wait for the last camera, because they all share the one scaled picture, and has to
    // come before the backend ends the frame.
    PresentScaledScene();
    backend_->EndFrame();
    RenderTexture::CollectTemporaries();
}

// ---------------------------------------------------------------- the sun's shadows

const Light* RenderSystem::Sun() const {
    // The first enabled directional light in order of registration. GatherLights picks by the same
    // rule, so the light that shines is the one that casts the shadows.
    for (const Light* l : lights_)
        if (l->isActiveAndEnabled() && l->type() == LightType::Directional) return l;
    return nullptr;
}

Camera* RenderSystem::ShadowViewer() const {
    // The main camera wins even if it draws to a texture. Otherwise it is the enabled camera of
    // least depth that draws to the screen.
    if (Camera* c = mainCamera()) return c;
    for (Camera* c : cameras())
        if (c->isActiveAndEnabled() && !c->targetTexture()) return c;
    return nullptr;
}

namespace {

constexpr float kCasterReach = 120.0f;  // metres towards the sun that casters are looked for

// The sun's orthographic view of the box.
CameraView LightView(const ShadowBox& box) {
    const Vector3 along = box.rotation * Vec3::forward;
    CameraView light;
    Matrix4x4 flip;
    // The box looks along its positive z axis while the view matrix looks along negative z, so z
    // changes sign.
    flip(2, 2) = -1.0f;
    light.view = flip * Inverse(TRS(box.centre, box.rotation, Vec3::one));
    light.projection =
        Orthographic(-box.radius, box.radius, -box.radius, box.radius, -kCasterReach, box.radius);
    light.viewProjection = light.projection * light.view;
    // The position is where the box begins, kCasterReach back towards the sun from the centre, not
    // a real place of the light.
    light.position = box.centre - along * kCasterReach;
    light.forward = along;
    light.up = box.rotation * Vec3::up;
    light.frustum = Frustum::FromMatrix(light.viewProjection);
    return light;
}

}  // namespace

// The sphere around the viewer's view up to the shadow distance, seen from the sun through an
// orthographic box that reaches back to the casters between it and the sun. The box moves in
// whole texels and keeps its size while the view turns, so shadow edges stand still instead of
// crawling.
ShadowBox RenderSystem::ShadowBoxFor(const Light& sun, const CameraView& eye) const {
    // Takes corners of the clip cube back to world space, with z = -1 on the near plane and z = 1
    // on the far plane.
    const Matrix4x4 toWorld = Inverse(eye.viewProjection);
    Vector3 corners[8];
    for (int i = 0; i < 4; ++i) {
        // Bit 0 of i picks the side in x and bit 1 the side in y, so i = 2 is (-1, 1). Entries 0
        // to 3 are near corners and 4 to 7 the far corners of the same edges.
        const float x = i & 1 ? 1.0f : -1.0f, y = i & 2 ? 1.0f : -1.0f;
        const Vector3 nearPoint = MultiplyPoint(toWorld, {x, y, -1.0f});
        const Vector3 farPoint = MultiplyPoint(toWorld, {x, y, 1.0f});
        const float dn = Dot(nearPoint - eye.position, eye.forward);
        const float df = Dot(farPoint - eye.position, eye.forward);
        // Depths are measured along the view direction, so the cut is a plane across the view.
        // With near 0.3, far 1000 and a shadow distance of 40, reach is 40 and t is 39.7 / 999.7,
        // about 0.04. With far 20 the whole edge is kept and t is 1.
        const float reach = std::min(df, std::max(dn, shadowDistance));
        const float t = df - dn > 1e-6f ? (reach - dn) / (df - dn) : 1.0f;
        corners[i] = nearPoint;
        corners[i + 4] = nearPoint + (farPoint - nearPoint) * t;
    }
    // The sphere is centred on the mean of the eight corners and reaches the farthest of them, so
    // its size does not depend on which way the view faces.
    Vector3 centre(0.0f);
    for (const Vector3& c : corners) centre += c / 8.0f;
    float radius = 0.0f;
    for (const Vector3& c : corners) radius = std::max(radius, Distance(c, centre));

    ShadowBox box;
    // Rounding up to a quarter hides the tiny changes of radius that float error brings as the
    // view turns: 10.1 and 10.2 both give 10.25 before the slack. A changing radius would change
    // the texel size and make the edges crawl.
    box.radius = std::ceil(radius * 4.0f) / 4.0f + ShadowMapCache::kBoxSlack;
    box.rotation = sun.transform().rotation();
    const Vector3 right = box.rotation * Vec3::right, up = box.rotation * Vec3::up,
                  along = box.rotation * Vec3::forward;
    // World size of one map texel: a radius of 32 gives 64 / 2048 = 0.03125.
    box.texel = 2.0f * box.radius / float(kShadowResolution);
    // Snaps the centre to a grid of whole texels across the light's direction. The grid's axes
    // come from the sun's rotation alone, so it stays put in the world while the sun does.
    // Movement along the light needs no snapping, as it does not shift texels sideways.
    const float cx = std::floor(Dot(centre, right) / box.texel) * box.texel;
    const float cy = std::floor(Dot(centre, up) / box.texel) * box.texel;
    box.centre = right * cx + up * cy + along * Dot(centre, along);
    return box;
}

// Renderers in the light's box that cast, drawn as the viewer sees them, so billboards cast the
// shape the player sees. Additive ones (light) cast nothing. Returns how many renderers cast.
int RenderSystem::CollectCasters(const CameraView& light, const CameraView& eye,
                                 const Camera& viewer) {
    // The lists are members so that their storage is used again. UpdateShadows reads casters_
    // after this call, both to judge the old map and to draw a new one.
    casters_.clear();
    casterRenderers_.clear();
    for (Renderer* r : renderers_) {
        // The viewer's culling mask decides which layers cast, but the test of bounds uses the
        // light's box, so an object outside the viewer's sight can still throw a shadow into it.
        if (!r->castShadows() || !r->isActiveAndEnabled() ||
            !LayerMask::Contains(viewer.cullingMask(), r->gameObject().layer()) ||
            !light.frustum.Intersects(r->bounds()))
            continue;
        casterRenderers_.push_back(r);
    }
    casterSpriteDraws_ =
        casterBatcher_.Collect(casterRenderers_, eye, backend_->draws(), batchSprites, casters_)
            .spriteDraws;
    std::erase_if(casters_, [](const DrawItem& d) {
        return d.material->shader().state().blend == BlendMode::Additive;
    });
    return int(casterRenderers_.size());
}

// What the lit shaders need to look the map of `box` up, with the sun's present settings.
ShadowSetup RenderSystem::ShadowLookup(const Light& sun, const ShadowBox& box) {
    // Clip space to map coordinates, less the depth bias.
    const float depthRange = box.radius + kCasterReach;
    Matrix4x4 toMap;
    // Scales and shifts clip coordinates from -1..1 to 0..1: -1 becomes 0, 0 becomes 0.5 and 1
    // stays 1.
    toMap(0, 0) = toMap(1, 1) = toMap(2, 2) = 0.5f;
    toMap(0, 3) = toMap(1, 3) = 0.5f;
    // The bias is a world distance, so it is divided by the depth of the box: a bias of 0.05 with
    // a radius of 30 lowers the depth by 0.05 / 150, about 0.00033. Negative biases count as zero.
    toMap(2, 3) = 0.5f - std::max(0.0f, sun.shadowBias()) / depthRange;
    ShadowSetup setup;
    setup.enabled = true;
    setup.soft = sun.shadows() == LightShadows::Soft;
    setup.strength = Mathf::Clamp01(sun.shadowStrength());
    setup.worldToShadow = toMap * LightView(box).viewProjection;
    setup.texelSize = 1.0f / float(kShadowResolution);
    // The normal bias is counted in texels and turned into a world distance here: 0.4 at a texel
    // of 0.03125 gives 0.0125.
    setup.normalOffset = std::max(0.0f, sun.shadowNormalBias()) * box.texel;
    setup.centre = box.centre;
    setup.radius = box.radius;
    return setup;
}

// Once per render phase (or on the first camera rendered outside one). The map is drawn again
// only when it no longer shows the scene: at once when the sun turned or the view carried the
// box away, and every kShadowRedrawPeriod frames while casters move (or the box slides a
// little); in between the last map is looked up through its own box.
void RenderSystem::UpdateShadows() {
    if (shadowSerial_ == serial_) return;
    // Set before the early returns below, so a phase without shadows is not worked out again for
    // each camera.
    shadowSerial_ = serial_;
    // Starts from a default setup, so the early returns leave no lookup from an earlier phase
    // behind.
    shadow_ = ShadowSetup{};
    const Light* sun = Sun();
    Camera* viewer = ShadowViewer();
    if (!RenderSettings::shadows() || !sun || sun->shadows() == LightShadows::None ||
        sun->shadowStrength() <= 0.0f || shadowDistance <= 0.0f || !viewer)
        return;
    // Uses the chosen viewer and not the camera being rendered, because every camera of the phase
    // shares this one map.
    const CameraView eye = viewer->BuildView();
    const ShadowBox box = ShadowBoxFor(*sun, eye);
    const CameraView light = LightView(box);
    const int casterCount = CollectCasters(light, eye, *viewer);

    const ShadowMapCache::Staleness staleness = shadowCache_.Judge(box, casters_);
    // With a redraw period of 2, the first stale phase counts 1 and keeps the old map; the second
    // counts 2 and redraws. A fresh map starts the count again, and a useless one is redrawn
    // whatever the count.
    staleFrames_ = staleness == ShadowMapCache::Staleness::Fresh ? 0 : staleFrames_ + 1;
    const bool redraw =
        staleness == ShadowMapCache::Staleness::Useless || staleFrames_ >= kShadowRedrawPeriod;
    if (!redraw) {
        // The old map must be read through the box it was drawn with. Reading it through the new
        // box would shift the shadows. Bias, strength and softness still follow the sun's present
        // settings.
        shadow_ = ShadowLookup(*sun, shadowCache_.box());
        return;
    }
    staleFrames_ = 0;
    // The box and casters remembered here must be the ones drawn below, as later phases are judged
    // against them.
    shadowCache_.Remember(box, casters_);
    shadow_ = ShadowLookup(*sun, box);
    ShadowPass pass;
    pass.view = &light;
    pass.resolution = kShadowResolution;
    backend_->RenderShadowMap(pass, casters_);
    RenderRecord rec;
    rec.kind = RenderRecord::Kind::Shadow;
    rec.frame = world_.time().frameCount;
    rec.camera = sun->name();
    rec.target = "shadow map";
    rec.drawn = casterCount;
    rec.spriteDraws = casterSpriteDraws_;
    Note(std::move(rec));
}

PixelRect RenderSystem::ViewportOf(const Camera& camera, const RenderTexture& target) const {
    const float w = float(target.width()), h = float(target.height());
    const Rect& r = camera.rect();
    // Rounds the edges rather than the size, so cameras side by side meet without gap or overlap:
    // at width 101, rects 0 to 0.5 and 0.5 to 1 share the edge at 51 and are 51 and 50 wide.
    const int x0 = int(Mathf::Clamp01(r.xMin()) * w + 0.5f),
              y0 = int(Mathf::Clamp01(r.yMin()) * h + 0.5f);
    const int x1 = int(Mathf::Clamp01(r.xMax()) * w + 0.5f),
              y1 = int(Mathf::Clamp01(r.yMax()) * h + 0.5f);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

Material* RenderSystem::SkyFor(const Camera& camera) const {
    if (camera.clearFlags() != CameraClearFlags::Skybox) return nullptr;
    // An enabled Skybox with a material on the camera's own object comes before the scene's. The
    // result may be null when neither is set.
    if (const Skybox* s = camera.GetComponent<Skybox>();
        s && s->isActiveAndEnabled() && s->material())
        return s->material().get();
    return skybox.get();
}

LightSetup RenderSystem::GatherLights(const Vector3& cameraPosition) const {
    LightSetup setup;
    setup.ambient = ambientLight;
    std::vector<const Light*> points;
    bool haveSun = false;
    for (const Light* l : lights_) {
        if (!l->isActiveAndEnabled()) continue;
        if (l->type() == LightType::Directional) {
            if (haveSun) continue;  // one sun
            haveSun = true;
            setup.direction = l->transform().forward();
            setup.directional = l->color() * l->intensity();
        } else if (l->range() > 0.0f && l->intensity() > 0.0f) {
            // Every light that is not directional counts as a point light here, provided that its
            // range and intensity are above zero.
            points.push_back(l);
        }
    }
    // The strongest near the camera.
    auto weight = [&](const Light* l) {
        // Full intensity inside the light's range, falling off with the distance beyond it.
        // Intensity 2 and range 10 seen from 14 away weighs 2 / (1 + 4) = 0.4, less than a light
        // of intensity 1 whose range holds the camera.
        return l->intensity() /
               (1.0f +
                std::max(0.0f, Distance(l->transform().position(), cameraPosition) - l->range()));
    };
    // Lights of equal weight keep their order of registration, so the choice at the limit does not
    // flip between them.
    std::stable_sort(points.begin(), points.end(),
                     [&](const Light* a, const Light* b) { return weight(a) > weight(b); });
    for (const Light* l : points) {
        if (setup.pointCount == LightSetup::kMaxPointLights) break;
        const int i = setup.pointCount++;
        setup.pointPosition[i] = l->transform().position();
        setup.pointColor[i] = l->color() * l->intensity();
        setup.pointRange[i] = l->range();
    }
    return setup;
}

void RenderSystem::RenderCamera(Camera& camera, bool onDemand) {
    // The whole stack is searched, not just its top, so a loop through other cameras, A to B and
    // back to A, is stopped too.
    if (std::find(current_.begin(), current_.end(), &camera) != current_.end()) {
        Debug::LogErrorf("Camera '{}' cannot render while it is already rendering; skipped.",
                         camera.name());
        return;
    }
    if (current_.size() >= kMaxNesting) {
        Debug::LogErrorf("Camera '{}': cameras nested {} deep inside camera hooks; skipped.",
                         camera.name(), current_.size());
        return;
    }
    // Used only to turn away a target without size before any hook runs. The target that is drawn
    // to is looked up again after the hooks.
    RenderTexture& finalTarget = camera.targetTexture() ? *camera.targetTexture() : sceneTarget();
    if (!finalTarget.valid()) {
        Debug::LogErrorf("Camera '{}': its target texture has no size; nothing rendered.",
                         camera.name());
        return;
    }
    Ref<Camera> keep(&camera);
    current_.push_back(&camera);
    // Takes the camera off the stack on every way out, including the early returns after hooks. A
    // camera left there would be refused from then on.
    struct Pop {
        std::vector<Camera*>& v;
        ~Pop() { v.pop_back(); }
    } pop{current_};

    // Cull, then let the objects about to be drawn know.
    const CameraView view = camera.BuildView();
    std::vector<Renderer*> visible;
    for (Renderer* r : renderers_) {
        if (!r->isActiveAndEnabled() ||
            !LayerMask::Contains(camera.cullingMask(), r->gameObject().layer()))
            continue;
        if (!view.frustum.Intersects(r->bounds())) continue;
        // Marked before the hooks run, so they already see this phase's visibility.
        r->MarkVisible(serial_);
        visible.push_back(r);
    }
    // Hooks may destroy renderers, so they are held by reference from here on, and the plain
    // pointers in visible are not used until they are gathered again.
    std::vector<Ref<Renderer>> seen(visible.begin(), visible.end());
    for (auto& r : seen)
        if (Renderer* rr = r.get())
            ForEachComponent(rr->gameObject(), "OnWillRenderObject",
                             [](Component& c) { c.OnWillRenderObject(); });
    ForEachComponent(camera.gameObject(), "OnPreRender", [](Component& c) { c.OnPreRender(); });
    if (!keep) return;

    // Hooks may have moved the camera or changed its target; the later ones may change the target
    // again, so this one is held until the chain below has written it.
    const std::shared_ptr<RenderTexture> heldTarget = camera.targetTexture();
    RenderTexture& target = heldTarget ? *heldTarget : sceneTarget();
    const bool onScreen = !heldTarget;
    // Picks up a camera that its hooks moved. Culling is not repeated: a renderer that the move
    // brought into view is not added, and only lost or disabled ones drop out.
    const CameraView finalView = camera.BuildView();
    visible.clear();
    for (auto& r : seen)
        if (Renderer* rr = r.get(); rr && rr->isActiveAndEnabled()) visible.push_back(rr);

    // Chosen before drawing, since whether there are any effects decides if the scene goes
    // straight to the target or into a temporary picture.
    const auto effects = ChooseReceivers(camera.gameObject(), kRenderImage);
    const PixelRect viewport = ViewportOf(camera, target);
    std::shared_ptr<RenderTexture> source;
    int spriteDraws = 0;
    if (effects.empty()) {
        spriteDraws = RenderInto(camera, finalView, target, viewport, visible);
    } else {
        // Render into a picture the size of the viewport, then hand it down the chain.
        source = RenderTexture::GetTemporary(std::max(1, viewport.width),
                                             std::max(1, viewport.height), 24);
        // The temporary covers just the viewport, so the pass starts at 0, 0 in it. The effects
        // place the result at the viewport's offset through Blit.
        spriteDraws = RenderInto(camera, finalView, *source,
                                 {0, 0, source->width(), source->height()}, visible);
    }

    RenderRecord rec;
    rec.frame = world_.time().frameCount;
    rec.camera = camera.name();
    rec.cameraRef = Ref<Camera>(&camera);
    rec.target = onScreen ? "screen" : target.name();
    rec.texture = onScreen ? nullptr : &target;
    rec.onDemand = onDemand;
    rec.drawn = int(visible.size());
    rec.spriteDraws = spriteDraws;
    if (recordObjects_)
        for (Renderer* r : visible) rec.objects.push_back(r->gameObject().name());
    Note(std::move(rec));
    target.NoteWritten();

    // Runs before the effects, so the target does not hold this camera's picture yet when there is
    // a chain.
    ForEachComponent(camera.gameObject(), "OnPostRender", [](Component& c) { c.OnPostRender(); });

    if (!keep) {
        if (source)
            RenderTexture::ReleaseTemporary(source);  // the camera went in its hook: no chain
        return;
    }
    if (!effects.empty()) {
        // An effect may render another camera with a chain of its own, so the outer viewport is
        // saved and put back.
        const PixelRect savedViewport = blitScreenViewport_;
        blitScreenViewport_ = viewport;
        for (size_t i = 0; i < effects.size(); ++i) {
            // With three effects the scene goes to temporary A, A to temporary B, and B to the
            // target. Each source is released after its step, so this chain holds at most two
            // temporaries at once.
            const bool last = i + 1 == effects.size();
            std::shared_ptr<RenderTexture> dest =
                last ? nullptr : RenderTexture::GetTemporary(source->width(), source->height(), 24);
            RenderTexture& destination = last ? target : *dest;
            // An effect an earlier one destroyed or disabled is passed over: its picture goes on.
            if (Component* c = effects[i].get(); c && StillReceives(*c, kRenderImage))
                world_.Guard(*c, kRenderImage.hook,
                             [&] { c->OnRenderImage(*source, destination); });
            RenderTexture::ReleaseTemporary(source);
            source = dest;
        }
        blitScreenViewport_ = savedViewport;
    }
}

PixelRect RenderSystem::ScissorOf(const Rect& part, const PixelRect& viewport) {
    // Whole pixels that the part touches.
    const float w = float(viewport.width), h = float(viewport.height);
    // Rounds outwards, unlike ViewportOf, so no touched pixel is cut off: 0.25 to 0.5 of width 101
    // runs from 25 to 51.
    const int x0 = int(std::floor(part.xMin() * w)), y0 = int(std::floor(part.yMin() * h));
    const int x1 = int(std::ceil(part.xMax() * w)), y1 = int(std::ceil(part.yMax() * h));
    return {viewport.x + x0, viewport.y + y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

int RenderSystem::RenderInto(Camera& camera, const CameraView& view, RenderTexture& target,
                             const PixelRect& viewport, const std::vector<Renderer*>& visible) {
    PassInfo pass;
    pass.view = &view;
    pass.target = &target;
    pass.viewport = viewport;
    pass.scissor = ScissorOf(view.scissor, viewport);
    // Skybox and SolidColor clear both colour and depth, Nothing clears neither, and any other
    // flag clears depth alone, which keeps the picture of the cameras before.
    pass.clearColor = camera.clearFlags() == CameraClearFlags::Skybox ||
                      camera.clearFlags() == CameraClearFlags::SolidColor;
    pass.clearDepth = camera.clearFlags() != CameraClearFlags::Nothing;
    pass.background = camera.backgroundColor();
    pass.sky = SkyFor(camera);
    pass.lights = GatherLights(view.position);
    pass.fog = fog;
    pass.time = float(world_.time().time);
    // Must run before BeginPass, because it may draw the shadow map through the same backend, and
    // before the pass is handed shadow_.
    UpdateShadows();
    pass.shadow = &shadow_;
    scratch_.clear();
    const SpriteBatcher::Counts counts =
        passBatcher_.Collect(visible, view, backend_->draws(), batchSprites, scratch_);
    // A backend that does not draw leaves here, after the sprites were counted, so the log still
    // gets its number.
    if (!backend_->draws()) return counts.spriteDraws;

    // Opaque front to back, transparent back to front, queue by queue.
    std::stable_sort(scratch_.begin(), scratch_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        // In queue 2000, items at distances 5 and 9 are drawn in that order; in queue 3000 the one
        // at 9 comes first, so nearer ones blend over it. Ties keep the order in which they were
        // collected.
        return a.queue >= 2500 ? a.distance > b.distance : a.distance < b.distance;
    });
    backend_->BeginPass(pass);
    for (const DrawItem& d : scratch_) backend_->Draw(pass, d);
    backend_->EndPass();
    return counts.spriteDraws;
}

void RenderSystem::Blit(Texture& source, RenderTexture& destination, Material* material) {
    if (!destination.valid()) {
        Debug::LogError("Graphics.Blit: the destination has no size; nothing copied.");
        return;
    }
    // The scaled scene stands for the screen.
    const bool screen =
        destination.isScreen() || (scaledScene_ && &destination == scaledScene_.get());
    // While an effect chain runs, a copy to the screen fills just the viewport of the camera that
    // owns the chain. Otherwise, and for any other texture, the whole destination is filled.
    const PixelRect viewport = screen && blitScreenViewport_.width > 0
                                   ? blitScreenViewport_
                                   : PixelRect{0, 0, destination.width(), destination.height()};
    backend_->Blit(source, destination, viewport, material);
    destination.NoteWritten();
    RenderRecord rec;
    rec.kind = RenderRecord::Kind::Blit;
    rec.frame = world_.time().frameCount;
    rec.target = screen ? "screen" : destination.name();
    rec.texture = screen ? nullptr : &destination;
    Note(std::move(rec));
}

void RenderSystem::Note(RenderRecord record) {
    log_.push_back(std::move(record));
    // Records arrive one at a time, so dropping one is enough to hold the limit.
    if (log_.size() > kLogLimit) log_.pop_front();
}

std::vector<RenderRecord> RenderSystem::RendersSince(uint64_t frame,
                                                     std::string_view camera) const {
    std::vector<RenderRecord> out;
    // Frame `frame` itself is included, oldest record first. Blits and shadow maps are left out,
    // even when any camera will do.
    for (const auto& r : log_)
        if (r.frame >= frame && r.kind == RenderRecord::Kind::Camera &&
            (camera.empty() || r.camera == camera))
            out.push_back(r);
    return out;
}

std::shared_ptr<Texture2D> RenderSystem::ReadTexture(RenderTexture& texture) {
    std::vector<Color32> pixels;
    // Null means that the texture has no size or that the backend could not give its pixels.
    if (!texture.valid() ||
        !backend_->ReadPixels(texture, {0, 0, texture.width(), texture.height()}, pixels))
        return nullptr;
    return Texture2D::Create(texture.width(), texture.height(), std::move(pixels));
}

std::shared_ptr<Texture2D> RenderSystem::ReadScreen() {
    // Reads the screen itself, so at a reduced resolution scale the cameras' pictures show up here
    // only after PresentScaledScene has run.
    return ReadTexture(screenTarget());
}

uint64_t RenderSystem::SceneSignature() const {
    DrawStateHash hash;
    for (const Renderer* r : renderers_) {
        if (!r->isActiveAndEnabled()) continue;
        // Addresses go into the hash, so signatures can be compared within one run but not stored
        // for another.
        hash.Add(r);
        hash.Add(r->gameObject().layer());
        hash.Add(r->transform().localToWorldMatrix());
        const Material* material = r->sharedMaterial().get();
        hash.Add(material);
        // The address tells which material it is and the revision tells whether it was edited;
        // either alone would miss a change.
        if (material) hash.Add(material->revision());
        r->HashDrawState(hash);
    }
    for (const Light* l : lights_) {
        // Disabled lights are skipped, yet switching one on or off still changes what goes into
        // the hash. A new light setting that alters the picture has to be added here, or callers
        // will take a changed scene for an unchanged one.
        if (!l->isActiveAndEnabled()) continue;
        hash.Add(l);
        hash.Add(l->type());
        hash.Add(l->color());
        hash.Add(l->intensity());
        hash.Add(l->range());
        hash.Add(l->shadows());
        hash.Add(l->shadowStrength());
        hash.Add(l->shadowBias());
        hash.Add(l->shadowNormalBias());
        hash.Add(l->transform().localToWorldMatrix());
    }
    hash.Add(skybox.get());
    if (skybox) hash.Add(skybox->revision());
    hash.Add(ambientLight);
    hash.Add(fog.enabled);
    hash.Add(fog.mode);
    hash.Add(fog.color);
    hash.Add(fog.density);
    hash.Add(fog.startDistance);
    hash.Add(fog.endDistance);
    hash.Add(shadowDistance);
    hash.Add(RenderSettings::shadows());
    // Stands in for the contents of textures, which are not hashed themselves.
    hash.Add(Texture::changes());
    return hash.value;
}

}  // namespace engine
