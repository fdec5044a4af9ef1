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
#include "app/run_recording.h"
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
#include "platform/input/input_recorder.h"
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
    // A replay steps by the recorded frames' seconds and ends with them.
    if (auto* recorder = world.FindSubsystem<engine::InputRecorder>();
        recorder && recorder->replaying())
        host.frameSeconds = [recorder] { return recorder->NextFrameSeconds(); };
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

// --record and --replay for one run: what the recording starts from, or the run to play back.
struct RunRecording {
    std::optional<engine::RecordingStart> start;
    std::optional<engine::InputRecording> replay;
};

// Just before the first scene, once the surface is the window's: --record opens its file and
// --replay leaves the surface as the recorded run began. False (said) when the file cannot be
// written.
bool StartRecorder(engine::World& world, const app::AppOptions& options, int scene,
                   RunRecording& recording) {
    if (recording.start) {
        recording.start->scene = scene;
        recording.start->surface = engine::SurfaceState::Current();
        auto writer = std::make_unique<engine::RecordingWriter>();
        std::string error;
        if (!writer->Open(*options.record, *recording.start, &error)) {
            std::fprintf(stderr, "nextbot-arena: --record '%s': %s\n", options.record->c_str(),
                         error.c_str());
            return false;
        }
        world.GetSubsystem<engine::InputRecorder>().StartRecording(std::move(writer));
    }
    if (recording.replay) {
        recording.replay->start.surface.Apply();
        world.GetSubsystem<engine::InputRecorder>().StartReplay(std::move(*recording.replay));
    }
    return true;
}

// After the last frame: the recording's end is written, or the replay's result said. The exit
// code: 1 when the recording could not be written or the replay differed.
int FinishRecorder(engine::World& world) {
    engine::InputRecorder* recorder = world.FindSubsystem<engine::InputRecorder>();
    if (!recorder) return 0;
    std::string message;
    const bool replaying = recorder->replaying();
    if (!recorder->Finish(&message)) {
        std::fprintf(stderr, "nextbot-arena: %s FAILED: %s\n", replaying ? "replay" : "record",
                     message.c_str());
        return 1;
    }
    std::printf("nextbot-arena: %s: %s\n", replaying ? "replay passed" : "record", message.c_str());
    return 0;
}

// The world, its hosts and the game's services for one run. The world goes first: the destroy
// hooks it runs on the way out still reach the native host (and the caller's store).
int Play(const app::AppOptions& options, const std::filesystem::path& dataDir,
         RunRecording& recording) {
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
    if (!StartRecorder(world, options, first, recording)) return 1;
    world.scenes().LoadNow(first);
    const engine::HostOptions run{options.frames, options.dt, 60.0f};
    engine::Ref<autoplay::AutoplayBot> bot;
    if (!options.autoplay.empty()) {
        bot = StartBot(world, options, window.get());
        if (!bot) return app::kUsageExit;
    }
    engine::RunSummary summary;
    int recorded = 0;
    if (window) {
        std::optional<std::filesystem::path> shot;
        if (options.screenshot) shot = *options.screenshot;
        summary = window->Run(run, shot);
        recorded = FinishRecorder(world);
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
        recorded = FinishRecorder(world);
        if (!bot) {
            std::printf("nextbot-arena: %llu frames, %.2f s game time, %zu objects alive\n",
                        static_cast<unsigned long long>(summary.frames), summary.gameTime,
                        summary.objectsAlive);
        }
    }
    if (bot) {
        std::printf("%s\n", autoplay::SummaryLine(*bot).c_str());
        return bot->report.passed ? recorded : 1;
    }
    return recorded;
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

    RunRecording recording;
    std::optional<app::ReplayFolder> replayFolder;
    if (options.replay) {
        std::string why;
        recording.replay = engine::ReadInputRecording(*options.replay, &why);
        if (recording.replay) {
            app::UseRecordedOptions(recording.replay->start, options);
            replayFolder = app::ReplayFolder::Make(recording.replay->start, &why);
        }
        if (!replayFolder) {
            std::fprintf(stderr, "nextbot-arena: --replay '%s' is refused: %s\n",
                         options.replay->c_str(), why.c_str());
            return 1;
        }
        options.dataDir = replayFolder->path().string();
    }
    const uint64_t seed = options.seedGiven ? options.seed : uint64_t(std::time(nullptr));
    engine::Random::InitState(seed);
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
    // The data files as the run finds them, before anything reads or writes them.
    if (options.record) recording.start = app::RecordingStartOf(options, seed, dataDir);
    engine::PersistentStore store(dataDir / engine::PersistentStore::kFileName);
    engine::PlayerPrefs::Use(&store);
    const int code = Play(options, dataDir, recording);
    engine::PlayerPrefs::Use(nullptr);
    return code;
}
