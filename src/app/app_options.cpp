#include "app/app_options.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace app {

std::optional<int> ParseOptions(int argc, char** argv, AppOptions& o) {
    CLI::App cli{"Nextbot Arena: a first-person action game. Fight the nextbots, or be one.",
                 "nextbot-arena"};
    cli.footer(
        "With a display the game opens a window; without one, or with --headless, it runs without "
        "a\n"
        "window and ends with a one-line summary. Environment: NEXTBOT_ARENA_DATA_DIR names the\n"
        "data folder.");
    cli.add_flag("--headless", o.headless, "Run without a window even when a display exists");
    cli.add_option("--frames", o.frames, "Stop after N frames (default: run until quit)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--dt", o.dt, "Fixed seconds per frame (default: real time)")
        ->check(CLI::PositiveNumber);
    cli.add_option("--seed", o.seed, "Seed of the random generator")->each([&](const std::string&) {
        o.seedGiven = true;
    });
    cli.add_option("--scene", o.scene, "First scene, by name or build index (default: 0)");
    cli.add_option("--data-dir", o.dataDir, "Folder for saved settings and profile");
    cli.add_flag("--fullscreen", o.fullscreen,
                 "Fill the screen (borderless, at the desktop's size)");
    std::string vsync = "on";
    cli.add_option("--vsync", vsync, "Wait for the display's refresh: on or off (default: on)")
        ->check(CLI::IsMember({"on", "off"}));
    cli.add_option("--width", o.width, "Window width (default: 1280)")
        ->check(CLI::Range(64, 16384));
    cli.add_option("--height", o.height, "Window height (default: 720)")
        ->check(CLI::Range(64, 16384));
    cli.add_option("--screenshot", o.screenshot,
                   "Write the last frame to this PNG file and quit (needs --frames)");
    AddGameStartOptions(cli, o.game);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    o.vsync = vsync == "on";
    if (o.screenshot && o.frames < 0) {
        std::fprintf(stderr, "nextbot-arena: --screenshot needs --frames N\n");
        return 2;
    }
    return std::nullopt;
}

}  // namespace app
