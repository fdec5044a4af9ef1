// Frame time of a developer-style scene with 1,000 lit boxes at 1280 x 720 in a real window,
// with and without one extra camera rendering into a texture every frame. Needs a display
// (run under scripts/with-display; llvmpipe without a GPU). The ratio is what matters.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "gl_window.h"

#include "platform/core/engine.h"
#include "platform/gl/gl_backend.h"
#include "platform/render/render.h"

namespace {

using namespace engine;

using nba::bench::GlWindow;

// Builds into the current world, so it has to run after MakeCurrent; the optional second camera
// looks at the same boxes, which makes the two variants differ by one more view of one scene.
void BuildScene(bool extraCamera) {
    RenderSettings::set_skybox(RenderSettings::CreateSkyMaterial());
    GameObject& sun = CreateGameObject("Sun");
    sun.transform().set_rotation(Euler(50, -30, 0));
    sun.AddComponent<Light>();
    GameObject& cam = CreateGameObject("Main Camera");
    cam.set_tag("MainCamera");
    cam.transform().set_position({0, 12, -30});
    cam.transform().LookAt({0, 0, 10});
    cam.AddComponent<Camera>();
    CreatePrimitive(PrimitiveType::Plane, "Floor").transform().set_localScale({8, 1, 8});
    auto material = Material::Create("Lit");
    material->set_color({0.8f, 0.5f, 0.3f});
    for (int i = 0; i < 1000; ++i) {
        GameObject& box = CreatePrimitive(PrimitiveType::Cube, "Box");
        // Forty columns 1.5 apart, ten rows 3 apart, then a new layer every 400 boxes: i = 999
        // gives column 39, row 4, layer 2, so (28.5, 2.5, 12), and the top layer is half full.
        box.transform().set_position(
            {float(i % 40) * 1.5f - 30.0f, 0.5f + float(i / 400), float((i / 40) % 10) * 3.0f});
        box.GetComponent<MeshRenderer>()->set_sharedMaterial(material);
    }
    if (extraCamera) {
        GameObject& monitor = CreateGameObject("Monitor Camera");
        monitor.transform().set_position({20, 15, -10});
        monitor.transform().LookAt({0, 0, 10});
        auto& c = monitor.AddComponent<Camera>();
        c.set_targetTexture(
            std::make_shared<RenderTexture>(1280, 720, 24));  // screen-sized, as portals use
        c.set_depth(-1);
    }
}

void BM_RenderFrame(benchmark::State& state) {
    // Declared before the world so that it is destroyed after it, keeping the context alive while
    // the world is torn down.
    GlWindow gl("render bench");
    if (!gl.context) {
        state.SkipWithError("no display or OpenGL context (run under scripts/with-display)");
        return;
    }
    Log::SetConsoleLevel(LogType::Warning);
    Screen::SetSize(1280, 720);
    World world;
    world.MakeCurrent();
    world.GetSubsystem<RenderSystem>().UseBackend(std::make_unique<GlBackend>());
    world.scenes().Register(0, "bench", [&](World&) { BuildScene(state.range(0) != 0); });
    world.scenes().LoadNow(0);
    // Run outside the timed loop so that first-use costs stay out of the measurement.
    world.Frame(1.0f / 60.0f);  // uploads
    for (auto _ : state) {
        world.Frame(1.0f / 60.0f);
        // Blocks until the GL commands are complete, so each iteration pays for its drawing and
        // not just for queueing it.
        glFinish();
        SDL_GL_SwapWindow(gl.window);
    }
    // Detached while the GL context still exists.
    world.GetSubsystem<RenderSystem>().UseBackend(nullptr);
    state.counters["cameras"] = double(world.GetSubsystem<RenderSystem>().cameras().size());
}

}  // namespace

// Wall-clock time, since CPU time of this thread would miss work done by the GPU or by driver
// threads.
BENCHMARK(BM_RenderFrame)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("extraCamera")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
