#pragma once
// What the program's main sets up for the game before the first scene: the command-line options
// --ads=quick|interactive|grant|decline and --fresh-profile, the native host (the desktop
// simulator), the settings read from the data folder, the saved profile's place and the kit's
// services.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/native/native_host.h"

namespace CLI {
class App;
}

struct GameStartOptions {
    std::string ads = "quick";
    bool freshProfile = false;
};

// Adds --ads and --fresh-profile to the program's command line.
void AddGameStartOptions(CLI::App& cli, GameStartOptions& options);

// Call once the world is current and before the first scene loads. Installs and returns the
// desktop simulator as the native host: keep it alive for the run. Safe to call again for a new
// world (the tests do).
std::unique_ptr<engine::NativeHost> StartGameServices(const std::filesystem::path& dataDir,
                                                      const GameStartOptions& options);
// The same with the native host the platform brings (the phone's activity), installed in place
// of the simulator (not owned; --ads does not apply to it).
void StartGameServices(engine::NativeHost& host, const std::filesystem::path& dataDir,
                       const GameStartOptions& options);
