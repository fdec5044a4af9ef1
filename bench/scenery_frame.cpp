// What the scenery costs: a frame of the timed match (Town, build index 1, past the countdown,
// every actor active) in a real window of 1280 x 720 (size 0) and of the phone's 2400 x 1080
// (size 1) through the program's own window host (the GL backend and the ImGui overlays),
// drawn and finished each iteration, with the sun's shadow map on and off and their ratio, on
// desktop OpenGL 3.3 and on OpenGL ES 3.0 (the phone's profile); and drawing
// every surface texture with its mip chain, as the program does once at start. The frame needs a
// display (scripts/with-display; llvmpipe without a GPU). Figures are read as ratios.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <string>

#include "game_process.h"

#include "content/surface_textures.h"
#include "matches/level.h"
#include "platform/host/window_host.h"
#include "platform/render/render.h"

namespace {

using namespace engine;

constexpr float kFrame = 0.02f;

struct WindowSize {
    int width, height;
};
constexpr WindowSize kSizes[] = {{.width = 1280, .height = 720}, {.width = 2400, .height = 1080}};

// Frames alternate with the shadows on and off, each timed alone, so that both see the same
// match and the same load on the machine; the ratio is what the shadows cost. The shadow map
// is kept while shadows are off, as when a frame draws it from a still scene.
void BM_TimedMatchFrameInWindow(benchmark::State& state) {
    nba::bench::TheProcess();
    PlayerPrefs::SetInt("Tutorial", 1);
    auto world = nba::bench::StartWorld();
    WindowHost host(*world);
    const WindowSize size = kSizes[state.range(1)];
    WindowOptions options;
    options.width = size.width;
    options.height = size.height;
    options.vsync = false;
    options.resizable = false;
    options.targetFps = 0.0f;
    options.title = "scenery bench";
    options.glProfile = state.range(0) != 0 ? GlProfile::Es3 : GlProfile::Desktop;
    if (!host.Open(options)) {
        const std::string why =
            "no display or no context of this GL profile (run under "
            "scripts/with-display): " +
            host.openError();
        state.SkipWithError(why.c_str());
        return;
    }
    Log::SetConsoleLevel(LogType::Warning);
    RenderSettings::set_shadows(true);
    world->scenes().LoadNow(1);
    // Past the countdown: the clock runs and every actor is active.
    for (int i = 0; i < 400; ++i) world->Frame(kFrame);
    host.Step(kFrame);  // uploads
    Level* level = FindObjectOfType<Level>();
    using Clock = std::chrono::steady_clock;
    Clock::duration spent[2]{};
    for (auto _ : state) {
        for (bool shadows : {true, false}) {
            RenderSettings::set_shadows(shadows);
            const auto start = Clock::now();
            host.PumpEvents();
            host.DrawFrame(kFrame);
            glFinish();
            host.Present();
            spent[shadows ? 0 : 1] += Clock::now() - start;
        }
        // Keep the match going: close the weapon offer and wind the clock back before its end.
        if (level->WeaponPanl->activeSelf() || level->TimeLeft < 5) {
            state.PauseTiming();
            level->CloseWeaponPanl();
            level->TimeLeft = 250;
            state.ResumeTiming();
        }
    }
    RenderSettings::set_shadows(true);
    const auto ms = [&](int i) {
        return std::chrono::duration<double, std::milli>(spent[i]).count() /
               double(state.iterations());
    };
    state.counters["shadowed_ms"] = ms(0);
    state.counters["unshadowed_ms"] = ms(1);
    state.counters["ratio"] = ms(0) / ms(1);
}
BENCHMARK(BM_TimedMatchFrameInWindow)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"gles", "size"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Every surface texture drawn anew with its mip chain, one after another; the program draws
// them once at start, each on a thread of its own (BM_PrepareSurfaceTextures).
void BM_DrawSurfaceTextures(benchmark::State& state) {
    for (auto _ : state) {
        for (content::Pattern p : content::kPatterns) {
            auto t = Texture2D::Create(content::kSurfaceTextureSize, content::kSurfaceTextureSize,
                                       content::DrawPattern(p), true);
            benchmark::DoNotOptimize(t->GetMipPixels(1).data());
        }
    }
    state.counters["textures"] = double(std::size(content::kPatterns));
}
BENCHMARK(BM_DrawSurfaceTextures)->Unit(benchmark::kMillisecond);

void BM_PrepareSurfaceTextures(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        content::ForgetSurfaceTextures();
        state.ResumeTiming();
        content::PrepareSurfaceTextures();
    }
}
BENCHMARK(BM_PrepareSurfaceTextures)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
