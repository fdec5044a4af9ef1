/*
 * Renders nested portal views into two textures just before the main camera draws. OnPreRender
 * compares a hash of the inputs with the last one and, when a redraw is due, calls RenderPortal
 * for either portal whose renderer is visible. RenderPortal takes its screen rectangles from
 * LevelsThrough and poses the camera with PlaceAtLevel. One portalCamera serves both portals at
 * all levels, so its pose, projection, target and scissor rectangle are shared state that has to
 * be set again before a render.
 */
#include "portals/recursive_portal_camera.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/draw_state_hash.h"
#include "platform/render/render_system.h"
#include "platform/render/render_texture.h"
#include "portals/portal.h"
#include "portals/portal_view.h"

using namespace engine;

namespace {
std::shared_ptr<RenderTexture> ViewTexture(const char* name) {
    auto t = std::make_shared<RenderTexture>(Screen::width(), Screen::height(), 24,
                                             RenderTextureFormat::ARGB32);
    t->set_name(name);
    return t;
}
}  // namespace

void RecursivePortalCamera::Awake() {
    mainCamera = GetComponent<Camera>();
    tempTexture1 = ViewTexture("Portal View 1");
    tempTexture2 = ViewTexture("Portal View 2");
    // A failed first Create skips the second, and the false flag then turns Start and OnPreRender
    // into no-ops.
    texturesUsable_ = tempTexture1->Create() && tempTexture2->Create();
    if (!texturesUsable_)
        Debug::LogError(
            "RecursivePortalCamera: the portal view textures cannot be made; portals show no "
            "view.");
}

void RecursivePortalCamera::Start() {
    if (!texturesUsable_) return;
    if (Portal* p = portals[0].get()) p->SetTexture(tempTexture1);
    if (Portal* p = portals[1].get()) p->SetTexture(tempTexture2);
}

void RecursivePortalCamera::OnPreRender() {
    Portal* first = portals[0].get();
    Portal* second = portals[1].get();
    if (!first || !second || !first->isPlaced || !second->isPlaced) return;
    if (!texturesUsable_ || !portalCamera || !mainCamera) return;
    const uint64_t signature = ViewSignature();
    if (signature == drawnSignature_ && settled_) return;  // the views drawn last still hold
    // If the signature changes once and then holds, that frame draws with the flag false, the next
    // draws again and sets it, and the one after returns above.
    settled_ = signature == drawnSignature_;
    // Both as the main camera found them: the first batch's renders see the second portal too.
    const bool firstVisible = first->IsRendererVisible();
    const bool secondVisible = second->IsRendererVisible();
    if (firstVisible) RenderPortal(*first, *second, tempTexture1);
    if (secondVisible) RenderPortal(*second, *first, tempTexture2);
    // With this frame's renders into the view textures counted in.
    drawnSignature_ = ViewSignature();
}

// Whatever alters the views has to be hashed here, or OnPreRender would keep an outdated picture.
// Both cameras must be set, which OnPreRender checks before calling.
uint64_t RecursivePortalCamera::ViewSignature() const {
    DrawStateHash hash;
    hash.Add(gameObject().world().GetSubsystem<RenderSystem>().SceneSignature());
    hash.Add(mainCamera->worldToCameraMatrix());
    hash.Add(mainCamera->projectionMatrix());
    hash.Add(mainCamera->pixelRect());
    hash.Add(portalCamera->cullingMask());
    hash.Add(portalCamera->clearFlags());
    hash.Add(portalCamera->backgroundColor());
    return hash.value;
}

// Starts again from the main camera's pose, so the result does not depend on where the portal
// camera was left. It then makes level + 1 hops: one for level 0, three for level 2 and none for
// level -1.
void RecursivePortalCamera::PlaceAtLevel(int level, const Portal& in, const Portal& out) const {
    Transform& camera = portalCamera->transform();
    const Transform& main = mainCamera->transform();
    camera.SetPositionAndRotation(main.position(), main.rotation());
    for (int i = 0; i <= level; ++i)
        portal_view::PlaceVirtualCamera(camera, in.transform(), out.transform());
}

RecursivePortalCamera::Levels RecursivePortalCamera::LevelsThrough(const Portal& in,
                                                                   const Portal& out) const {
    Levels levels;
    Camera& camera = *portalCamera;
    const Camera& main = *mainCamera;
    const int width = tempTexture1->width(), height = tempTexture1->height();
    camera.set_projectionMatrix(main.projectionMatrix());
    // Level 0 fills the portal on screen, and also where the portal shows through its partner
    // (the partner's nearest level samples this texture there).
    Rect covered = portal_view::CoveredRect(main, in);
    if (out.IsRendererVisible()) {
        Transform& t = camera.transform();
        t.SetPositionAndRotation(main.transform().position(), main.transform().rotation());
        // The order out, in gives the pose of the partner's nearest level. What that camera sees
        // of `in` counts just where the partner itself is on the main screen, hence the
        // intersection.
        portal_view::PlaceVirtualCamera(t, out.transform(), in.transform());
        covered = portal_view::Union(
            covered, portal_view::Intersection(portal_view::CoveredRect(camera, in),
                                               portal_view::CoveredRect(main, out)));
    }
    // A deeper level is seen only through the portal as the level above it shows it.
    PlaceAtLevel(-1, in, out);
    for (int level = 0; level < iterations; ++level) {
        if (portal_view::BelowAPixel(covered, width, height)) break;
        levels.rects[size_t(level)] = covered;
        levels.count = level + 1;
        // In the pass for level 0 the camera moves from the main pose to the level 0 pose, and
        // `in` as seen from there bounds level 1. Intersecting with `covered` keeps a deeper
        // rectangle inside the one above it.
        portal_view::PlaceVirtualCamera(camera.transform(), in.transform(), out.transform());
        covered = portal_view::Intersection(covered, portal_view::CoveredRect(camera, in));
    }
    return levels;
}

void RecursivePortalCamera::RenderPortal(Portal& in, Portal& out,
                                         const std::shared_ptr<RenderTexture>& target) {
    Camera& camera = *portalCamera;
    camera.set_targetTexture(target);
    const Levels levels = LevelsThrough(in, out);
    // Drawing the deepest level first lets the next nearer one sample its picture from the same
    // texture. With a count of 3 the order is 2, 1, 0; a count of 0 draws nothing.
    for (int level = levels.count - 1; level >= 0; --level) {
        PlaceAtLevel(level, in, out);
        portal_view::SetObliqueNearPlane(camera, *mainCamera, out.transform());
        camera.set_scissorRect(levels.rects[size_t(level)]);
        camera.Render();
    }
}
