#include "app/app_options.h"

#include <CLI/CLI.hpp>

namespace app {

std::optional<int> ParseOptions(int argc, char** argv, AppOptions& o) {
    CLI::App cli{"Nextbot Arena: a first-person action game. Fight the nextbots, or be one.",
                 "nextbot-arena"};
    cli.footer(
        "Without a display, or with --headless, the game runs without a window and ends with a\n"
        "one-line summary. Environment: NEXTBOT_ARENA_DATA_DIR names the data folder.");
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
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    return std::nullopt;
}

}  // namespace app
