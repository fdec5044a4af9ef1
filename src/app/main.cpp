// nextbot-arena: command line, host and first scene.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/app_options.h"
#include "app/scene_choice.h"
#include "bridge/game_startup.h"
#include "content/scenes.h"
#include "platform/core/engine.h"
#include "platform/host/headless_host.h"
#include "platform/host/window_host.h"
#include "platform/input/input_system.h"
#include "platform/store/persistent_store.h"

namespace {

bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// The world, its hosts and the game's services for one run. The world goes first: the destroy
// hooks it runs on the way out still reach the native host (and the caller's store).
int Play(const app::AppOptions& options, const std::filesystem::path& dataDir) {
    std::unique_ptr<engine::NativeHost> nativeHost;
    engine::World world;
    world.MakeCurrent();
    content::RegisterScenes(world);
    nativeHost = StartGameServices(dataDir, options.game);
    world.GetSubsystem<engine::InputSystem>();  // devices read the host's events from frame one
    const int first = app::ResolveScene(world.scenes(), options.scene);
    if (first < 0) {
        std::fprintf(stderr, "nextbot-arena: unknown scene '%s'\n", options.scene.c_str());
        return 2;
    }

    // Windowed when a display exists; the headless host otherwise, or when the window fails.
    std::unique_ptr<engine::WindowHost> window;
    if (!options.headless) {
        std::string reason;
        if (!HasDisplay()) {
            engine::Debug::Log("No display found; running headless.");
        } else if (!engine::WindowHost::DisplayAvailable(&reason)) {
            engine::Debug::LogWarning("The display cannot be opened (" + reason +
                                      "); running headless.");
        } else {
            window = std::make_unique<engine::WindowHost>(world);
            engine::WindowOptions wo;
            wo.width = options.width;
            wo.height = options.height;
            wo.fullscreen = options.fullscreen;
            wo.vsync = options.vsync;
            if (!window->Open(wo)) {
                engine::Debug::LogWarning("No window could be opened; running headless.");
                window.reset();
            }
        }
    }
    if (options.screenshot && !window) {
        engine::Debug::LogError("--screenshot needs a window; no picture will be written.");
    }
    if (!window) engine::Application::SetPlatform("headless");
    world.scenes().LoadNow(first);
    const engine::HostOptions run{options.frames, options.dt, 60.0f};
    engine::RunSummary summary;
    if (window) {
        std::optional<std::filesystem::path> shot;
        if (options.screenshot) shot = *options.screenshot;
        summary = window->Run(run, shot);
        window.reset();
    } else {
        engine::HeadlessHost host(world);
        summary = host.Run(run);
        std::printf("nextbot-arena: %llu frames, %.2f s game time, %zu objects alive\n",
                    static_cast<unsigned long long>(summary.frames), summary.gameTime,
                    summary.objectsAlive);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    app::AppOptions options;
    if (auto exitCode = app::ParseOptions(argc, argv, options)) return *exitCode;

    engine::Random::InitState(options.seedGiven ? options.seed : uint64_t(std::time(nullptr)));
    const auto dataDir = engine::ResolveDataDir(options.dataDir);
    engine::PersistentStore store(dataDir / engine::PersistentStore::kFileName);
    engine::PlayerPrefs::Use(&store);
    const int code = Play(options, dataDir);
    engine::PlayerPrefs::Use(nullptr);
    return code;
}
