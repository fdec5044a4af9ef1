// Frame time of a portal hall at 1280 x 720 in a real window: both portals in view (seen from
// the side, each view one level deep), one portal seen head on (its view seven levels deep),
// and the same views without portals, for the recursive and the one-level renderer; with the
// camera still (the recursive renderer keeps the views it drew) or turning a little every frame
// (every view drawn again). Needs a display
// (scripts/with-display; llvmpipe without a GPU). The ratios to the frame without portals are what
// matter.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "gl_window.h"

#include "content/portal_templates.h"
#include "platform/core/engine.h"
#include "platform/gl/gl_backend.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/render.h"
#include "portals/basic_portal_camera.h"
#include "portals/portal.h"
#include "portals/recursive_portal_camera.h"

namespace {

using namespace engine;

using nba::bench::GlWindow;

enum class View { BothPortals, OnePortal };
enum class Renderer { None, Recursive, Basic };

// A hall 24 wide and 14 long with a portal in the middle of each end wall, facing the other,
// 200 boxes along its side walls, seen from near one side wall (both portals in view, each
// showing the other end of the hall with itself in it, level after level) or from the middle
// looking at one portal.
void BuildHall(View view, Renderer kind) {
    RenderSettings::set_skybox(RenderSettings::CreateSkyMaterial());
    GameObject& sun = CreateGameObject("Sun");
    sun.transform().set_rotation(Euler(50, -30, 0));
    sun.AddComponent<Light>();
    const Color wall{0.8f, 0.8f, 0.82f, 1.0f};
    content::PortalWall("Floor", {0, -0.5f, 0}, {26, 1, 16}, content::kPortalSurfaceLayer, wall);
    GameObject& north =
        content::PortalWall("North", {0, 4, 7.5f}, {26, 8, 1}, content::kPortalSurfaceLayer, wall);
    GameObject& south =
        content::PortalWall("South", {0, 4, -7.5f}, {26, 8, 1}, content::kPortalSurfaceLayer, wall);
    content::PortalWall("East", {12.5f, 4, 0}, {1, 8, 16}, content::kNoPortalLayer, wall);
    content::PortalWall("West", {-12.5f, 4, 0}, {1, 8, 16}, content::kNoPortalLayer, wall);
    // Held still, so that a still camera sees a still scene (stacked boxes settle for seconds).
    for (int i = 0; i < 200; ++i)
        content::PortalBox("Box",
                           {-11.0f + float(i % 50) * 0.45f, 0.3f + float(i / 100) * 0.6f,
                            (i / 50) % 2 ? 6.2f : -6.2f},
                           {0.8f, 0.5f, 0.3f, 1.0f})
            .GetComponent<Rigidbody>()
            ->set_isKinematic(true);
    const auto portals = content::CreatePortalPair(
        {{0, 2.5f, 7}, QuaternionIdentity(), north.GetComponent<Collider>()},
        {{0, 2.5f, -7}, Euler(0, 180, 0), south.GetComponent<Collider>()});
    GameObject& cam = CreateGameObject("Main Camera");
    cam.set_tag("MainCamera");
    if (view == View::BothPortals) {
        cam.transform().set_position({-10, 3, 0});
        cam.transform().LookAt({0, 2.5f, 0});
    } else {
        cam.transform().set_position({-1, 3, -2});
        cam.transform().LookAt({0, 2.5f, 7});
    }
    auto& camera = cam.AddComponent<Camera>();
    camera.set_fieldOfView(65);
    GameObject& pc = CreateGameObject("Portal Camera");
    auto& portalCamera = pc.AddComponent<Camera>();
    portalCamera.set_enabled(false);
    if (kind == Renderer::Recursive) {
        auto& r = cam.AddComponent<RecursivePortalCamera>();
        r.portals = {portals.portals[0], portals.portals[1]};
        r.portalCamera = portalCamera;
    } else if (kind == Renderer::Basic) {
        auto& b = cam.AddComponent<BasicPortalCamera>();
        b.portals = {portals.portals[0], portals.portals[1]};
        b.portalCamera = portalCamera;
        b.portalMaterial = Material::Create("Portal/Composite");
    } else {
        portals.portals[0]->gameObject().SetActive(false);
        portals.portals[1]->gameObject().SetActive(false);
    }
}

void BM_PortalFrame(benchmark::State& state) {
    GlWindow gl("portal bench");
    if (!gl.context) {
        state.SkipWithError("no display or OpenGL context (run under scripts/with-display)");
        return;
    }
    const auto view = View(state.range(0));
    const auto kind = Renderer(state.range(1));
    const bool moving = state.range(2) != 0;
    Log::SetConsoleLevel(LogType::Warning);
    Screen::SetSize(1280, 720);
    World world;
    world.MakeCurrent();
    auto& renderer = world.GetSubsystem<RenderSystem>();
    renderer.UseBackend(std::make_unique<GlBackend>());
    world.scenes().Register(0, "bench", [&](World&) { BuildHall(view, kind); });
    world.scenes().LoadNow(0);
    world.Frame(1.0f / 60.0f);  // uploads
    world.Frame(1.0f / 60.0f);
    Transform& eye = GameObject::Find("Main Camera")->transform();
    float turn = 0.05f;
    for (auto _ : state) {
        if (moving) eye.Rotate(Vector3(0.0f, turn = -turn, 0.0f));
        world.Frame(1.0f / 60.0f);
        glFinish();
        SDL_GL_SwapWindow(gl.window);
    }
    // Levels drawn through each portal in the last frame.
    int levels[2] = {0, 0};
    for (const auto& r : renderer.RendersSince(world.time().frameCount, "Portal Camera"))
        ++levels[r.target == "Portal View 2" ? 1 : 0];
    state.counters["blueLevels"] = levels[0];
    state.counters["orangeLevels"] = levels[1];
    renderer.UseBackend(nullptr);
}

}  // namespace

// view: 0 both portals in view, 1 one portal; renderer: 0 none (portals hidden), 1 recursive,
// 2 basic; moving: 0 a still camera, 1 one turning a little every frame.
BENCHMARK(BM_PortalFrame)
    ->ArgsProduct({{0, 1}, {0, 1, 2}, {0, 1}})
    ->ArgNames({"view", "renderer", "moving"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
