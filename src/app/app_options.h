#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "bridge/game_startup.h"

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
    std::optional<std::string> screenshot;  // PNG written after the last frame
    // The game's services: --ads and --fresh-profile.
    GameStartOptions game;
};

// Parses the command line. Returns an exit code when the program should stop (help, errors).
std::optional<int> ParseOptions(int argc, char** argv, AppOptions& options);

}  // namespace app
