// The timed match, played from the menu: the tutorial first when it has not been finished, then a
// whole match on the first map in the chosen mode, the end panel, and back to the menu, where
// "match" spends the coins in the shop. The run passes only when the settlement it saw pays what
// the kills earn and the shop charged and handed over what it sold.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "actors/humman.h"
#include "actors/nextbot.h"
#include "autoplay/autoplay_bot.h"
#include "autoplay/autoplay_scripts.h"
#include "autoplay/match_scripts.h"
#include "character/character.h"
#include "character/weapon_behaviour.h"
#include "frontend/menu_manager.h"
#include "matches/level.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/store/persistent_store.h"
#include "platform/ui/text.h"
#include "progression/game_manager.h"
#include "progression/mode_xp.h"
#include "progression/player_next_skin.h"
#include "progression/player_take.h"
#include "progression/profile_persistence.h"
#include "progression/weapon_item.h"

using namespace engine;
using Velmora::Brackfield::Character;
using Velmora::Brackfield::WeaponBehaviour;

namespace autoplay {

namespace {

constexpr int kMenuScene = 0;
constexpr int kFirstMap = 0;  // menu position of the map played: build index 1
// A match is 250 s of clock after a 6 s countdown; the weapon offers and the loading add a little.
constexpr float kMatchTimeout = 600.0f;

Level* CurrentLevel() {
    return FindObjectOfType<Level>();
}

PlayerInfo* Profile() {
    GameManager* manager = GameManager::instance.get();
    return manager ? manager->playerInfo.get() : nullptr;
}

const char* ModeName(PlayerEnum mode) {
    return mode == PlayerEnum::Nextbots ? "Nextbots" : "Hunman";
}

// The body the player plays in `mode`, when it is in play.
GameObject* Body(const Level& level, PlayerEnum mode) {
    // An inactive body counts as no body. Fight takes that null as the player being down and
    // starts the revival.
    GameObject* body = (mode == PlayerEnum::Nextbots ? level.Nextbotplayer : level.player).get();
    return body && body->activeInHierarchy() ? body : nullptr;
}

// One frame of hunting as the nextbot: run at the nearest human.
void HuntAsNextbot(AutoplayBot& bot, Character& me, const AI& target) {
    Camera* eye = me.GetCameraWorld();
    if (!eye) return;
    // The aim point is one unit above the target's origin, not the origin itself.
    const Vector2 error =
        AimError(eye->transform(), target.transform().position() + Vector3(0.0f, 1.0f, 0.0f));
    // Asks for part of the error per frame, so the turn shrinks as the view closes in: 40 degrees
    // of yaw asks for 20, and 10 degrees of pitch for 2.
    bot.Look(Vector2(error.x * 0.5f, error.y * 0.2f));
    // Off course by 45 degrees or more, the body creeps at 0.2 instead of running away from its
    // target. Sprinting needs a closer heading still: at 30 degrees the stick is full ahead but
    // the run button is let go.
    bot.Stick(Vector2(0.0f, std::fabs(error.x) < 45.0f ? 1.0f : 0.2f));
    bot.Hold("Btn Run", std::fabs(error.x) < 20.0f);
}

// The revival after a rewarded video, from whichever death panel is up.
Routine Revive(AutoplayBot& bot, const Level& level, PlayerEnum mode) {
    bot.ReleaseAll();
    const std::string panel = mode == PlayerEnum::Nextbots ? "NextbotRespawnPanl" : "RespawnPanl";
    // The match can end while the player is down, and then the death panel need not come up.
    // Waiting for either outcome keeps that from being reported as a missing panel, and the check
    // below leaves without a revival.
    co_await bot.WaitFor([&] { return Shown(panel.c_str()) || level.IsGamoverPanl; },
                         "the death panel", 10.0f);
    if (level.IsGamoverPanl || bot.failed()) co_return;
    bot.Stage("death");
    co_await bot.Tap(panel + " Revive");
    // A player revived among nextbots can die again before a frame shows it alive: the panel
    // coming back after it went away is a revival too (and the next death to answer).
    bool panelLeft = false;
    co_await bot.WaitFor(
        [&] {
            const bool shown = Shown(panel.c_str());
            panelLeft = panelLeft || !shown;
            // Take frames that see the panel shown, hidden, then shown again: panelLeft goes
            // false, true, true, so the third frame ends the wait although no frame saw a living
            // body. While the first panel merely stays up, panelLeft stays false and the wait goes
            // on.
            return Body(level, mode) != nullptr || level.IsGamoverPanl || (panelLeft && shown);
        },
        "the revival", 30.0f);
}

// Fights in the match as the body of `mode`, revived from the match's death panels.
Routine Fight(AutoplayBot& bot, Level& level, PlayerEnum mode, std::function<bool()> done,
              std::function<AI*(const Vector3&)> target, float timeout) {
    // Wraps the level's bodies and death panels as a Fighter for the general Fight. The callbacks
    // hold references to `bot` and `level`, so both must stay alive until the awaited fight
    // returns.
    Fighter me{[&level, mode] { return Body(level, mode); },
               [&bot, &level, mode] { return Revive(bot, level, mode); },
               mode == PlayerEnum::Nextbots};
    co_await Fight(bot, std::move(me), std::move(done), std::move(target), timeout);
}

// Into a timed map, until its level runs.
Routine EnterTimedMap(AutoplayBot& bot, int map, PlayerEnum mode) {
    co_await EnterMap(bot, map, mode);
    co_await bot.WaitFor([] { return CurrentLevel() != nullptr; }, "the map's level", 5.0f);
}

int KillsShown(const std::string& text) {
    // "你共击败了 K 敌人…": the first number on the panel.
    const size_t digit = text.find_first_of("0123456789");
    // stoi stops at the first character after the digits, so "12 敌人" gives 12. A text without
    // digits gives -1, which PlayMatch treats as a wrong panel.
    return digit == std::string::npos ? -1 : std::stoi(text.substr(digit));
}

// Coins the goals of `ladder` paid between the two snapshots of their reached flags.
int GoalCoins(const std::vector<std::shared_ptr<PlayerTake>>& ladder,
              const std::vector<bool>& before) {
    int coins = 0;
    for (size_t i = 0; i < ladder.size() && i < before.size(); ++i) {
        // Counts a goal that was open in the snapshot, is complete now and pays money rather than
        // an item. With before = {true, false, false}, all three complete now, the second paying
        // 50 and the third an item, the sum is 50.
        if (!before[i] && ladder[i]->IsComplete && !ladder[i]->IsItem) {
            coins += ladder[i]->RewardMoney;
        }
    }
    return coins;
}

// Copies the flags by value. The goals are shared objects that change during the match, so holding
// on to the ladder itself would not preserve the earlier state.
std::vector<bool> Reached(const std::vector<std::shared_ptr<PlayerTake>>& ladder) {
    std::vector<bool> reached;
    for (const auto& goal : ladder) reached.push_back(goal->IsComplete);
    return reached;
}

// The corner's pause button stops the clock and the pause screen's resume plays on, by touch
// as on a phone.
Routine PauseAndResume(AutoplayBot& bot) {
    co_await bot.TapInPlay("Btn Pause");
    co_await bot.WaitFor([] { return Shown("PausePanl") && Time::timeScale() == 0.0f; },
                         "the pause screen", 5.0f);
    if (bot.failed()) co_return;
    bot.Stage("paused");
    co_await bot.Tap("Btn Resume");
    co_await bot.WaitFor([] { return !Shown("PausePanl") && Time::timeScale() > 0.0f; },
                         "play to go on after the pause", 5.0f);
}

// The settlement is saved at the end of its frame: it must reach the disk, and when it cannot the
// end panel must say so to the player (the run fails either way).
Routine CheckSettlementSaved(AutoplayBot& bot, const PlayerInfo& profile) {
    co_await bot.WaitFor(
        [&] { return ProfilePersistence::IsSaved(profile) || ProfilePersistence::saveFailed(); },
        "the settlement's save", 5.0f);
    if (bot.failed()) co_return;
    if (ProfilePersistence::IsSaved(profile)) {
        Debug::Logf("Autoplay: the settlement reached the disk (PlayerXP {}, NextBotXP {}).",
                    profile.PlayerXP, profile.NextBotXP);
        co_return;
    }
    co_await bot.WaitFor([] { return Shown("SaveFailed"); }, "the end panel to say so", 2.0f);
    bot.Fail("the settlement did not reach the disk" +
             std::string(Shown("SaveFailed") ? " (the end panel says so)" : ""));
}

// A whole timed match in `mode` from the menu, checked against the settlement.
Routine PlayMatch(AutoplayBot& bot, PlayerEnum mode) {
    co_await bot.WaitForScene(kMenuScene);
    if (bot.failed()) co_return;
    bot.Stage("menu");
    co_await EnterTimedMap(bot, kFirstMap, mode);
    if (bot.failed()) co_return;
    Level& level = *CurrentLevel();
    if (level.Tutorial) {
        bot.Fail("the tutorial ran again after it was finished");
        co_return;
    }
    co_await bot.WaitFor([] { return Shown("StartTimerPanl"); }, "the countdown", 10.0f);
    if (bot.failed()) co_return;
    bot.Stage("countdown");
    co_await bot.WaitFor([&] { return level.StartGame; }, "the clock", 30.0f);
    if (bot.failed()) co_return;

    PlayerInfo& profile = *Profile();
    const int coinsBefore = profile.Money;
    const int xpBefore = *ModeXP(profile, mode);
    const auto& ladder = mode == PlayerEnum::Nextbots ? profile.NextBotTake : profile.PlayerTake;
    const std::vector<bool> reachedBefore = Reached(ladder);
    bot.Stage("match");
    co_await PauseAndResume(bot);
    if (bot.failed()) co_return;
    bool pictured = false;
    auto target = [&](const Vector3& from) -> AI* {
        if (!pictured && Time::time() > 0.0f && level.TimeLeft < 240) {
            pictured = true;
            bot.Stage("fight");
        }
        return mode == PlayerEnum::Nextbots ? static_cast<AI*>(Nearest(level.CurrHumman, from))
                                            : static_cast<AI*>(Nearest(level.CurrNextbot, from));
    };
    co_await Fight(
        bot, level, mode, [&] { return level.IsGamoverPanl; }, target, kMatchTimeout);
    if (bot.failed()) co_return;
    co_await bot.WaitFor([] { return Shown("GameOver"); }, "the end panel", 5.0f);
    if (bot.failed()) co_return;
    bot.Stage("end");

    const std::string text = level.NumNextBottxt->text();
    const int kills = KillsShown(text);
    const int coinsAfter = profile.Money;
    const int xpAfter = *ModeXP(profile, mode);
    const int goalCoins = GoalCoins(ladder, reachedBefore);
    const int coinsExpected = coinsBefore + Level::kCoinsPerKill * kills + goalCoins;
    bot.Note("mode", ModeName(mode));
    bot.Note("kills", std::to_string(kills));
    bot.Note("coins", std::to_string(coinsBefore) + " -> " + std::to_string(coinsAfter) +
                          " (expected " + std::to_string(coinsExpected) +
                          (goalCoins ? ", goals " + std::to_string(goalCoins) : "") + ")");
    bot.Note("XP", std::to_string(xpBefore) + " -> " + std::to_string(xpAfter) + " (expected " +
                       std::to_string(xpBefore + kills) + ")");
    if (kills < 0 || text != Level::EndText(kills)) {
        bot.Fail("the end panel reads \"" + text + "\"");
    } else if (kills == 0) {
        // A whole match among the enemies without one kill is a player who could not fight.
        bot.Fail("the match ended without a kill");
    } else if (coinsAfter != coinsExpected) {
        bot.Fail("the settlement paid " + std::to_string(coinsAfter - coinsBefore) + " coins");
    } else if (xpAfter != xpBefore + kills) {
        bot.Fail("the settlement credited " + std::to_string(xpAfter - xpBefore) + " XP");
    }
    if (bot.failed()) co_return;
    co_await CheckSettlementSaved(bot, profile);
    if (bot.failed()) co_return;
    co_await bot.Tap("Btn Menu");
    co_await bot.WaitForScene(kMenuScene);
    if (bot.failed()) co_return;
    if (Time::timeScale() != 1.0f)
        bot.Fail("the menu runs at a time scale of " + std::to_string(Time::timeScale()));
    bot.Stage("menu again");
}

// Spends the settlement in the shop as a person does: opens it, taps the price of the cheapest
// weapon not owned yet, and checks the coins it shows, the profile and the entry.
Routine BuyWithTheSettlement(AutoplayBot& bot) {
    PlayerInfo& profile = *Profile();
    const auto& weapons = profile.PlayerNextSkin->weaponItems;
    std::shared_ptr<WeaponItem> item;
    size_t entry = 0;
    for (size_t i = 0; i < weapons.size(); ++i) {
        const auto& w = weapons[i];
        if (!w->IsBuy && w->BuyMoney <= profile.Money && (!item || w->BuyMoney < item->BuyMoney)) {
            item = w;
            entry = i + 1;
        }
    }
    if (!item) {
        bot.Note("shop", "nothing left to buy with " + std::to_string(profile.Money) + " coins");
        co_return;
    }
    co_await bot.Tap("Btn Shop");
    const std::string name = "Weapon " + std::to_string(entry);
    auto shownCoins = [] {
        GameObject* count = GameObject::Find("Shop MoneyText");
        return count ? count->GetComponent<Text>()->text() : std::string();
    };
    const int before = profile.Money;
    co_await bot.WaitFor([&] { return shownCoins() == std::to_string(before); },
                         "the shop to show the coins", 2.0f);
    if (bot.failed()) co_return;
    bot.Stage("shop");
    co_await bot.Tap(name + " Buy");
    const int after = before - item->BuyMoney;
    co_await bot.WaitFor([&] { return shownCoins() == std::to_string(after); },
                         "the shop to show " + std::to_string(after) + " coins after the purchase",
                         2.0f);
    if (bot.failed()) co_return;
    GameObject* price = GameObject::Find((name + " Buy").c_str());
    Text* label = price ? price->GetComponentInChildren<Text>() : nullptr;
    bot.Note("bought", item->name + " for " + std::to_string(item->BuyMoney) + ", coins " +
                           std::to_string(before) + " -> " + std::to_string(profile.Money));
    if (profile.Money != after) {
        bot.Fail("the purchase left " + std::to_string(profile.Money) + " coins");
    } else if (!item->IsBuy || !label || label->text() != "已拥有") {
        bot.Fail("the bought " + item->name + " is not shown as owned");
    }
    if (bot.failed()) co_return;
    co_await bot.Tap("Btn Shop Close");
}

Routine MatchScript(AutoplayBot& bot) {
    co_await FinishTutorial(bot);
    if (!bot.failed()) co_await PlayMatch(bot, PlayerEnum::Hunman);
    if (!bot.failed()) co_await BuyWithTheSettlement(bot);
}

// The tutorial is played as the armed human here too; the nextbot mode starts with the match.
Routine NextbotScript(AutoplayBot& bot) {
    co_await FinishTutorial(bot);
    if (!bot.failed()) co_await PlayMatch(bot, PlayerEnum::Nextbots);
}

}  // namespace

// Pages through the tutorial, shoots its target and finishes it for good.
Routine FinishTutorial(AutoplayBot& bot) {
    if (PlayerPrefs::GetInt("Tutorial") != 0) co_return;
    co_await bot.WaitForScene(kMenuScene);
    if (bot.failed()) co_return;
    bot.Stage("first menu");
    co_await EnterTimedMap(bot, kFirstMap, PlayerEnum::Hunman);
    if (bot.failed()) co_return;
    // The dereference relies on EnterTimedMap having waited for a Level; the failure check before
    // it covers the case where none appeared.
    Level& level = *CurrentLevel();
    if (!level.Tutorial) {
        bot.Fail("a first run did not start the tutorial");
        co_return;
    }
    bot.Stage("tutorial");
    co_await bot.Tap("Btn Tutorial 1");
    co_await bot.Tap("Btn Tutorial 2", 15.0f);
    // The reference is read again at every pick. When it gives null, Fight lets go of the controls
    // and keeps looping until the end panel shows.
    Ref<AI> target = level.TutorialAI;
    co_await Fight(
        bot, level, PlayerEnum::Hunman, [&] { return Shown("GameOver"); },
        [&](const Vector3&) { return target.get(); }, 300.0f);
    if (bot.failed()) co_return;
    bot.Stage("tutorial end");
    co_await bot.Tap("Btn EndTutor");
    co_await bot.Tap("Btn Menu");
    co_await bot.WaitForScene(kMenuScene);
    // Checked after the return to the menu, so the saved value has to outlast the scene change. It
    // must be exactly 1, while the test at the top skips the tutorial for any value but 0.
    if (!bot.failed() && PlayerPrefs::GetInt("Tutorial") != 1)
        bot.Fail("the tutorial did not stay finished");
}

bool Shown(const char* name) {
    // activeInHierarchy also takes the parents into account, so an object under a hidden panel
    // does not count as shown.
    GameObject* go = GameObject::Find(name);
    return go && go->activeInHierarchy();
}

Vector2 AimError(const Transform& eye, const Vector3& point) {
    return AimError(eye.position(), eye.forward(), point);
}

Vector2 AimError(const Vector3& from, const Vector3& f, const Vector3& point) {
    const Vector3 to = point - from;
    const float yawTo = std::atan2(to.x, to.z) * Mathf::Rad2Deg;
    const float yawNow = std::atan2(f.x, f.z) * Mathf::Rad2Deg;
    // Yaw is 0 along +z and 90 along +x. The raw difference can go the long way round: looking at
    // 170 with the point at -170 gives -340, which the loops below turn into 20, a short turn to
    // the right.
    float yaw = yawTo - yawNow;
    while (yaw > 180.0f) yaw -= 360.0f;
    while (yaw < -180.0f) yaw += 360.0f;
    const float pitchTo = std::atan2(to.y, std::sqrt(to.x * to.x + to.z * to.z)) * Mathf::Rad2Deg;
    // `f` must have unit length for its y to be the sine of the pitch. Rounding can push it
    // slightly past 1, where asin would return NaN; the clamp prevents that.
    const float pitchNow = std::asin(std::clamp(f.y, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    return Vector2(yaw, pitchTo - pitchNow);
}

void FightAsHuman(AutoplayBot& bot, Character& me, const AI& target) {
    Camera* eye = me.GetCameraWorld();
    if (!eye) return;
    const Vector3 aim = target.transform().position() + Vector3(0.0f, 1.0f, 0.0f);
    const Vector2 error = AimError(eye->transform(), aim);
    bot.Look(error * 0.5f);
    const float distance = Distance(me.transform().position(), target.transform().position());
    const bool inSights = std::fabs(error.x) < 3.0f && std::fabs(error.y) < 5.0f;
    WeaponBehaviour* weapon = me.equippedWeapon.get();
    const bool empty = weapon && !weapon->HasAmmunition();
    // A weapon that is not automatic fires once per press: let go every other frame.
    const bool automatic = !weapon || weapon->IsAutomatic();
    const bool pressNow = automatic || Time::frameCount() % 2 == 0;
    bot.Hold(empty ? "Btn Reload" : "Btn Fire", empty || (inSights && pressNow));
    const float strafe = std::sin(Time::time() * 0.7f);
    if (distance < 7.0f) {
        bot.Stick(Vector2(strafe, -1.0f));
    } else if (distance > 16.0f && std::fabs(error.x) < 30.0f) {
        bot.Stick(Vector2(0.0f, 1.0f));
    } else {
        bot.Stick(Vector2(strafe, 0.0f));
    }
}

Routine Fight(AutoplayBot& bot, Fighter me, std::function<bool()> done,
              std::function<AI*(const Vector3&)> target, float timeout) {
    const float until = bot.clock() + timeout;
    while (!bot.failed() && !done()) {
        if (bot.clock() > until) {
            bot.Fail("the fight did not end in time");
            co_return;
        }
        GameObject* body = me.body();
        if (!body) {
            co_await me.revive();
            continue;
        }
        Character* character = body->GetComponent<Character>();
        AI* enemy = character ? target(body->transform().position()) : nullptr;
        if (!enemy || Time::timeScale() == 0.0f) {
            bot.ReleaseAll();
        } else if (me.nextbot) {
            HuntAsNextbot(bot, *character, *enemy);
        } else {
            FightAsHuman(bot, *character, *enemy);
        }
        co_await NextFrame();
    }
    bot.ReleaseAll();
}

Routine EnterMap(AutoplayBot& bot, int map, PlayerEnum mode) {
    co_await bot.WaitForScene(kMenuScene);
    co_await bot.Tap("Btn Map " + std::to_string(map + 1));
    co_await bot.Tap(mode == PlayerEnum::Nextbots ? "Btn Mode Nextbots" : "Btn Mode Hunman");
    if (bot.failed()) co_return;
    if (GameManager::instance->GameMod != mode) {
        bot.Fail(std::string("the menu did not take mode ") + ModeName(mode));
        co_return;
    }
    co_await bot.Tap("Btn StartGame");
    // A map played without a weapon or skin goes straight to its loading screen.
    const MenuManager* menu = FindObjectOfType<MenuManager>();
    const bool direct =
        menu && std::find(menu->mapsWithoutPreparation.begin(), menu->mapsWithoutPreparation.end(),
                          map + 1) != menu->mapsWithoutPreparation.end();
    if (direct && (Shown("PlayerPanl") || Shown("NextBotPanl"))) {
        bot.Fail("map " + std::to_string(map + 1) + " asked for a weapon or skin it does not use");
        co_return;
    }
    if (!direct)
        co_await bot.Tap(mode == PlayerEnum::Nextbots ? "NextBotPanl Start" : "PlayerPanl Start");
    co_await bot.WaitFor([] { return Shown("LoadingScreen"); }, "the loading screen", 5.0f);
    if (bot.failed()) co_return;
    bot.Stage("loading");
    co_await bot.WaitForScene(map + 1, 60.0f);
}

void RegisterMatchScripts() {
    RegisterAutoplayScript({"match",
                            "the tutorial if needed, then a whole timed match on map 1 as the "
                            "armed human, checked against its settlement",
                            MatchScript});
    RegisterAutoplayScript({"nextbot",
                            "the tutorial if needed, then a whole timed match on map 1 as the "
                            "nextbot, checked against its settlement",
                            NextbotScript});
}

}  // namespace autoplay
