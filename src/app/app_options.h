#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bridge/game_startup.h"
#include "platform/core/time.h"

namespace app {

struct AppOptions {
    bool headless = false;
    int64_t frames = -1;
    float dt = 0.0f;
    uint64_t seed = 0;
    bool seedGiven = false;
    std::string scene;  // name or build index; empty: build index 0
    std::optional<std::string> dataDir;
    // Window.
    bool fullscreen = false;
    bool vsync = true;
    int width = 1280;
    int height = 720;
    // Touch-only play: keyboard and mouse are not the game's, the mouse's left button is one
    // finger. --phone is --touch in a landscape phone's window (kPhoneWidth x kPhoneHeight).
    bool touch = false;
    bool phone = false;
    // --gles: an OpenGL ES 3.0 context, as a phone has, instead of desktop GL; no fallback.
    bool gles = false;
    std::optional<std::string> screenshot;  // PNG written after the last frame
    int64_t reportEvery = 0;                // headless: a line of objects and memory every N frames
    // The bot's script (empty: a person plays) and the folder for its pictures.
    std::string autoplay;
    std::optional<std::string> screenshotDir;
    // --record FILE writes the run's input and state checks; --replay FILE plays one back.
    std::optional<std::string> record;
    std::optional<std::string> replay;
    // The game's services: --ads and --fresh-profile.
    GameStartOptions game;
};

// The largest values the command line takes: more frames than a run could ever reach would run
// for ever. --dt takes only frames the engine runs as given: a longer one would be cut to the
// engine's cap, a shorter one would not move its clocks (and 1e-50 would become 0, real time).
inline constexpr int64_t kMaxFrames = 1'000'000'000'000;
inline constexpr float kMinDt = engine::TimeState::kMinimumStep;
inline constexpr float kMaxDt = engine::TimeState::kDefaultMaximumDeltaTime;

// --phone's window: a 20:9 phone held sideways.
inline constexpr int kPhoneWidth = 2400;
inline constexpr int kPhoneHeight = 1080;

// The program's usage errors all exit with this code.
inline constexpr int kUsageExit = 2;

// Parses the command line. Returns an exit code when the program should stop: 0 after --help,
// kUsageExit after a usage error (with a one-line message on stderr). `scenes` (build index and
// name) are listed in the help.
std::optional<int> ParseOptions(int argc, char** argv, AppOptions& options,
                                const std::vector<std::pair<int, std::string>>& scenes = {});

}  // namespace app
