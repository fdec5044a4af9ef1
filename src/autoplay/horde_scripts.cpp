// 无尽模式, played from the menu: the tutorial first when it has not been finished, then the first
// map as the horde, fought until the third wave comes or four minutes have passed (then left
// through the pause) or until the player falls (then the end panel). The run passes only when it
// made kills, the settlement paid what they earn, and the map's best that the profile file holds
// counts the run.
#include <filesystem>
#include <fstream>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "actors/nextbot.h"
#include "autoplay/autoplay_bot.h"
#include "autoplay/autoplay_scripts.h"
#include "autoplay/match_scripts.h"
#include "matches/horde.h"
#include "matches/level.h"
#include "platform/core/engine.h"
#include "progression/game_manager.h"
#include "progression/profile_persistence.h"

using namespace engine;

namespace autoplay {

namespace {

constexpr int kMenuScene = 0;
constexpr int kMap = 1;           // build index of the map played (menu position 0)
constexpr int32_t kLastWave = 3;  // the wave whose coming ends the bot's run
// Seconds survived after which the bot leaves anyway, as a person tired of hunting the last
// nextbot of a wave round the houses would.
constexpr float kLeaveAfter = 240.0f;
constexpr float kRunTimeout = 900.0f;

Nextbot* NearestNextbot(const Vector3& from) {
    Nextbot* best = nullptr;
    float bestDistance = 1e9f;
    for (Nextbot* bot : FindObjectsOfType<Nextbot>()) {
        const float d = Distance(bot->transform().position(), from);
        if (!bot->IsDead && d < bestDistance) {
            bestDistance = d;
            best = bot;
        }
    }
    return best;
}

// The map's best as the profile file on the disk holds it, or -1 seconds when it holds none.
PlayerInfo::HordeBest SavedBest(int map) {
    std::ifstream in(ProfilePersistence::file());
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    const std::string key = std::to_string(map);
    if (doc.is_discarded() || !doc.contains("hordeBest") || !doc["hordeBest"].contains(key))
        return {.seconds = -1, .kills = -1};
    const auto& best = doc["hordeBest"][key];
    return {.seconds = best.value("seconds", -1), .kills = best.value("kills", -1)};
}

// The horde has no revival: the fall ends the run, which the fight's end test sees first.
Routine NoRevival() {
    co_await NextFrame();
}

// Into the first map as the horde, through the preparation panel and the loading screen.
Routine EnterHorde(AutoplayBot& bot) {
    co_await bot.WaitForScene(kMenuScene);
    if (bot.failed()) co_return;
    bot.Stage("menu");
    co_await bot.Tap("Btn Map " + std::to_string(kMap));
    co_await bot.Tap("Btn Mode Horde");
    if (bot.failed()) co_return;
    if (!GameManager::instance->Horde) {
        bot.Fail("the menu did not take 无尽模式");
        co_return;
    }
    co_await bot.Tap("Btn StartGame");
    co_await bot.Tap("PlayerPanl Start");
    co_await bot.WaitForScene(kMap, 60.0f);
    co_await bot.WaitFor(
        [] {
            const Level* level = FindObjectOfType<Level>();
            return level && level->horde && level->horde->running();
        },
        "the horde to start", 10.0f);
}

Routine HordeScript(AutoplayBot& bot) {
    co_await FinishTutorial(bot);
    if (bot.failed()) co_return;
    GameManager& manager = *GameManager::instance;
    PlayerInfo& profile = *manager.playerInfo;
    const int32_t coinsBefore = profile.Money;
    co_await EnterHorde(bot);
    if (bot.failed()) co_return;
    Level& level = *FindObjectOfType<Level>();
    Horde& horde = *level.horde;
    bot.Stage("horde");
    bool pictured = false;
    // Down is the end of the run: there is no revival to wait for.
    Fighter me{[&level] {
                   GameObject* body = level.player.get();
                   return body && body->activeInHierarchy() ? body : nullptr;
               },
               NoRevival};
    co_await Fight(
        bot, std::move(me),
        [&] {
            return !horde.running() || horde.wave() >= kLastWave ||
                   horde.survived() > kLeaveAfter || !level.player->activeSelf();
        },
        [&](const Vector3& from) -> AI* {
            if (!pictured && horde.wave() == 2) {
                pictured = true;
                bot.Stage("wave 2");
            }
            return NearestNextbot(from);
        },
        kRunTimeout);
    if (bot.failed()) co_return;
    const int32_t wave = horde.wave();
    const int32_t kills = manager.CurrKill;
    const float survived = horde.survived();
    if (horde.running() && level.player->activeSelf()) {
        // The third wave is here (or the run went on long enough): leave as a person does,
        // through the pause.
        co_await bot.TapInPlay("Btn Pause");
        co_await bot.Tap("Btn Pause Menu");
    } else {
        co_await bot.WaitFor([] { return Shown("GameOver"); }, "the end panel", 10.0f);
        if (bot.failed()) co_return;
        bot.Stage("end");
        co_await bot.Tap("Btn Menu");
    }
    co_await bot.WaitForScene(kMenuScene);
    if (bot.failed()) co_return;
    co_await NextFrame();  // the profile is written at the end of the frame it changed in

    const int32_t expected = coinsBefore + kills * Level::kCoinsPerKill;
    const PlayerInfo::HordeBest saved = SavedBest(kMap);
    bot.Note("wave", std::to_string(wave));
    bot.Note("kills", std::to_string(kills));
    bot.Note("survived", fmt::format("{:.0f} s", survived));
    bot.Note("coins",
             fmt::format("{} -> {} (expected at least {})", coinsBefore, profile.Money, expected));
    bot.Note("saved best", fmt::format("{} s, {} kills", saved.seconds, saved.kills));
    if (kills == 0) {
        bot.Fail("the horde ended without a kill");
    } else if (profile.Money < expected) {
        // Goals reached on the way may pay more; never less.
        bot.Fail(fmt::format("the settlement paid {} coins for {} kills",
                             profile.Money - coinsBefore, kills));
    } else if (saved.seconds < int32_t(survived) || saved.kills < kills) {
        bot.Fail("the profile on the disk does not hold the run's best");
    }
}

}  // namespace

void RegisterHordeScripts() {
    RegisterAutoplayScript({"horde",
                            "the tutorial if needed, then 无尽模式 on map 1 until the third wave "
                            "or the player's fall, checked against its settlement and saved best",
                            HordeScript});
}

}  // namespace autoplay
