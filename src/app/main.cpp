// nextbot-arena: command line, host and first scene.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/app_options.h"
#include "app/scene_choice.h"
#include "autoplay/autoplay_bot.h"
#include "autoplay/autoplay_scripts.h"
#include "bridge/game_startup.h"
#include "content/scenes.h"
#include "content/sounds/sound_bank.h"
#include "platform/core/engine.h"
#include "platform/host/failure_box.h"
#include "platform/host/headless_host.h"
#include "platform/host/window_host.h"
#include "platform/input/input_system.h"
#include "platform/store/persistent_store.h"
#include "progression/game_settings.h"

namespace {

// The registered scenes, for the help.
std::vector<std::pair<int, std::string>> SceneNames() {
    engine::World world;
    content::RegisterScenes(world);
    return world.scenes().registered();
}

// A screenshot's file must be writable where it is named; said before any frame runs.
std::optional<std::string> ScreenshotProblem(const std::filesystem::path& file) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) return "is a folder";
    const auto folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    if (!std::filesystem::is_directory(folder, ec))
        return "is in a folder that does not exist ('" + folder.string() + "')";
    return std::nullopt;
}

// Resident memory of this process in MiB (0 where the system does not say).
double ResidentMiB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The headless run, in stretches of `reportEvery` frames with a line of objects and memory after
// each (soak runs read them); one stretch without reports.
engine::RunSummary RunHeadless(engine::World& world, const engine::HostOptions& run,
                               int64_t reportEvery) {
    engine::HeadlessHost host(world);
    if (reportEvery <= 0) return host.Run(run);
    engine::RunSummary total;
    for (;;) {
        engine::HostOptions stretch = run;
        stretch.frames = run.frames < 0
                             ? reportEvery
                             : std::min<int64_t>(reportEvery, run.frames - int64_t(total.frames));
        if (stretch.frames <= 0) break;
        const engine::RunSummary part = host.Run(stretch);
        total.frames += part.frames;
        total.gameTime = part.gameTime;
        total.objectsAlive = part.objectsAlive;
        std::printf("report: frame %llu, %.1f s game time, %zu objects, %.1f MiB resident\n",
                    static_cast<unsigned long long>(total.frames), part.gameTime, part.objectsAlive,
                    ResidentMiB());
        std::fflush(stdout);
        if (part.frames < uint64_t(stretch.frames) || world.quitRequested() ||
            engine::HeadlessHost::interrupted())
            break;
    }
    return total;
}

// The bot of --autoplay, playing from the next frame; with --screenshot-dir in a window, the host
// saves the picture of each stage it reaches. Null (reported) when the folder cannot be made.
autoplay::AutoplayBot* StartBot(engine::World& world, const app::AppOptions& options,
                                engine::WindowHost* window) {
    std::string folder;
    if (options.screenshotDir) {
        std::error_code error;
        std::filesystem::create_directories(*options.screenshotDir, error);
        if (error) {
            std::fprintf(stderr, "nextbot-arena: cannot make the folder '%s': %s\n",
                         options.screenshotDir->c_str(), error.message().c_str());
            return nullptr;
        }
        if (window) {
            folder = *options.screenshotDir;
        } else {
            engine::Debug::LogWarning("--screenshot-dir needs a window; no pictures are taken.");
        }
    }
    const autoplay::AutoplayScript* script = autoplay::FindAutoplayScript(options.autoplay);
    autoplay::AutoplayBot& bot = autoplay::StartAutoplay(world, *script, folder);
    bot.touchOnly = options.touch;
    if (window) {
        window->afterDraw = [window] {
            autoplay::AutoplayBot* b = autoplay::AutoplayBot::current();
            if (!b) return;
            if (auto picture = b->TakePendingPicture()) window->SaveScreenshot(*picture);
        };
    }
    return &bot;
}

// Every sound is synthesised before the first scene, so none is made during play.
void MakeSounds() {
    const auto start = std::chrono::steady_clock::now();
    const int count = content::sounds::GenerateEverySound();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    engine::Debug::Log("Sounds: " + std::to_string(count) + " clips synthesised in " +
                       std::to_string(ms.count()) + " ms.");
}

// The world, its hosts and the game's services for one run. The world goes first: the destroy
// hooks it runs on the way out still reach the native host (and the caller's store).
int Play(const app::AppOptions& options, const std::filesystem::path& dataDir) {
    std::unique_ptr<engine::NativeHost> nativeHost;
    engine::World world;
    world.MakeCurrent();
    content::RegisterScenes(world);
    MakeSounds();
    nativeHost = StartGameServices(dataDir, options.game);
    world.GetSubsystem<engine::InputSystem>();  // devices read the host's events from frame one
    engine::Application::set_touchOnly(options.touch);
    if (options.touch)
        engine::Debug::Log(
            "Touch-only play: keys and the mouse do not reach the game; the mouse's left button "
            "is one finger.");
    const int first = app::ResolveScene(world.scenes(), options.scene);
    if (first < 0) {
        std::fprintf(stderr, "nextbot-arena: unknown scene '%s' (run with --help for the list)\n",
                     options.scene.c_str());
        return app::kUsageExit;
    }

    // Windowed when a display exists; the headless host otherwise, or when the window fails
    // (but not after --gles: asked for ES, desktop GL or no drawing at all would hide its faults).
    std::unique_ptr<engine::WindowHost> window;
    if (!options.headless) {
        std::string reason;
        if (!engine::DisplayNamed()) {
            reason = "no display found";
            if (!options.gles)
                engine::Debug::Log(options.frames < 0
                                       ? "No display found; running headless until stopped with "
                                         "Ctrl+C (--frames N stops after N frames)."
                                       : "No display found; running headless.");
        } else if (std::string why; !engine::WindowHost::DisplayAvailable(&why)) {
            reason = "the display cannot be opened (" + why + ")";
            if (!options.gles)
                engine::Debug::LogWarning("The display cannot be opened (" + why +
                                          "); running headless.");
        } else {
            window = std::make_unique<engine::WindowHost>(world);
            engine::WindowOptions wo;
            wo.width = options.width;
            wo.height = options.height;
            wo.fullscreen = options.fullscreen || GameSettings::current().fullscreen;
            wo.vsync = options.vsync;
            wo.dataFolder = dataDir;  // F12's screenshots go there
            wo.glProfile = options.gles ? engine::GlProfile::Es3 : engine::GlProfile::Desktop;
            if (!window->Open(wo)) {
                reason = window->openError();
                if (!options.gles)
                    engine::Debug::LogWarning("No window could be opened; running headless.");
                window.reset();
            }
        }
        if (options.gles && !window) {
            const std::string why =
                "--gles: no OpenGL ES 3.0 window could be opened, and the game does not fall "
                "back to desktop OpenGL or to running headless when ES was asked for. Why: " +
                reason;
            engine::Debug::LogError(why);
            engine::ShowFailureBox(why);
            return 1;
        }
    }
    if (options.screenshot && !window) {
        engine::Debug::LogError(
            "--screenshot needs a window and none could be opened; no "
            "picture is written.");
        return 1;
    }
    if (!window) {
        engine::Application::SetPlatform("headless");
        engine::HeadlessHost::StopOnInterrupt();
    }
    world.scenes().LoadNow(first);
    const engine::HostOptions run{options.frames, options.dt, 60.0f};
    engine::Ref<autoplay::AutoplayBot> bot;
    if (!options.autoplay.empty()) {
        bot = StartBot(world, options, window.get());
        if (!bot) return app::kUsageExit;
    }
    engine::RunSummary summary;
    if (window) {
        std::optional<std::filesystem::path> shot;
        if (options.screenshot) shot = *options.screenshot;
        summary = window->Run(run, shot);
        window.reset();
        // The window mode the player left (F11) is the one the next start opens in, unless
        // this start was made full screen from the command line.
        if (!options.fullscreen &&
            engine::Screen::fullScreen() != GameSettings::current().fullscreen) {
            GameSettings::current().fullscreen = engine::Screen::fullScreen();
            GameSettings::SaveCurrent();
        }
        if (shot && !summary.screenshotWritten) {
            engine::Debug::LogError("The screenshot '" + shot->string() + "' was not written.");
            return 1;
        }
    } else {
        summary = RunHeadless(world, run, options.reportEvery);
        if (!bot) {
            std::printf("nextbot-arena: %llu frames, %.2f s game time, %zu objects alive\n",
                        static_cast<unsigned long long>(summary.frames), summary.gameTime,
                        summary.objectsAlive);
        }
    }
    if (bot) {
        std::printf("%s\n", autoplay::SummaryLine(*bot).c_str());
        return bot->report.passed ? 0 : 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    app::AppOptions options;
    if (auto exitCode = app::ParseOptions(argc, argv, options, SceneNames())) return *exitCode;
    if (options.screenshot) {
        if (auto problem = ScreenshotProblem(*options.screenshot)) {
            std::fprintf(stderr, "nextbot-arena: --screenshot '%s' %s\n",
                         options.screenshot->c_str(), problem->c_str());
            return app::kUsageExit;
        }
    }

    engine::Random::InitState(options.seedGiven ? options.seed : uint64_t(std::time(nullptr)));
    const auto dataDir = engine::ResolveDataDir(options.dataDir);
    // Two copies writing one folder would overwrite each other's progress.
    std::string lockError;
    const auto lock = engine::DataDirLock::Acquire(dataDir, &lockError);
    if (!lock) {
        const std::string why = lockError + ".";
        std::fprintf(stderr, "nextbot-arena: %s\n", why.c_str());
        engine::ShowFailureBox(why);
        return 1;
    }
    engine::PersistentStore store(dataDir / engine::PersistentStore::kFileName);
    engine::PlayerPrefs::Use(&store);
    const int code = Play(options, dataDir);
    engine::PlayerPrefs::Use(nullptr);
    return code;
}
