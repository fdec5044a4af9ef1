/*
 * Reads two command-line options and prepares the services the game uses before its first scene.
 * The overload with only a data folder builds the desktop host, then hands over to the other one,
 * so both ways in share one sequence: host, compliance settings, profile, game settings, reward
 * queue, kit.
 */
#include "bridge/game_startup.h"

#include <CLI/CLI.hpp>

#include "bridge/compliance_settings.h"
#include "bridge/reward_call_back_scripts.h"
#include "kit/bootstraper.h"
#include "platform/core/log.h"
#include "platform/native/desktop_native_host.h"
#include "progression/game_settings.h"
#include "progression/profile_persistence.h"

void AddGameStartOptions(CLI::App& cli, GameStartOptions& options) {
    cli.add_option("--ads", options.ads,
                   "How the simulated ads answer: quick (interstitials pass at once, a rewarded "
                   "video or a page shows its card), interactive (every ad a card with buttons), "
                   "grant or decline (for runs nobody watches) (default: quick)")
        ->check(CLI::IsMember({"quick", "interactive", "grant", "decline"}));
    cli.add_flag("--fresh-profile", options.freshProfile,
                 "Start from the authored profile instead of the saved one (default: off)");
}

std::unique_ptr<engine::NativeHost> StartGameServices(const std::filesystem::path& dataDir,
                                                      const GameStartOptions& options) {
    // The IsMember check covers the parsed command line only; options filled in by code can hold
    // other text, which is logged and treated as quick.
    auto mode = engine::ParseAdsMode(options.ads);
    if (!mode) {
        engine::Debug::LogError("Unknown --ads value '" + options.ads + "'; using quick.");
        mode = engine::AdsMode::Quick;
    }
    auto host = std::make_unique<engine::DesktopNativeHost>(
        *mode,
        engine::DesktopNativeSettings::Load(dataDir / engine::DesktopNativeSettings::kFileName));
    // Returning the unique_ptr moves only the pointer, so the host stays at the address installed
    // here.
    StartGameServices(*host, dataDir, options);
    return host;
}

void StartGameServices(engine::NativeHost& host, const std::filesystem::path& dataDir,
                       const GameStartOptions& options) {
    engine::NativeHost::Use(&host);
    ComplianceSettings::Current() =
        ComplianceSettings::Load(dataDir / ComplianceSettings::kFileName);
    ProfilePersistence::Configure(dataDir, options.freshProfile);
    GameSettings::Configure(dataDir);
    // The list is static: actions left from an earlier world would otherwise run on this world's
    // first reward.
    RewardCallBackScripts::MyRewardCallBack.clear();
    Velmora::Brackfield::Bootstraper::Initialize();
}
