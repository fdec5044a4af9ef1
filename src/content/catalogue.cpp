#include "content/catalogue.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/nextbot_faces.h"
#include "content/pictures.h"
#include "content/skin_definitions.h"
#include "content/sounds/nextbot_voices.h"
#include "content/weapon_definitions.h"
#include "platform/core/world.h"
#include "progression/game_manager.h"

namespace content {

namespace {

// One rung of a ladder: an item reward (by catalogue index) or coins.
struct GoalEntry {
    int targetXP;        // XP to reach [Limits: above the rung before]
    int itemIndex = -1;  // the rewarded weapon or skin, by catalogue index; -1: coins
    int coins = 0;       // [Limits: 0 < value when no item]
};

// The first target is 15 XP: the menu's first bar segment fills at 15.
const GoalEntry kPlayerGoals[] = {
    {.targetXP = 15, .coins = 200},   {.targetXP = 30, .itemIndex = 4},
    {.targetXP = 50, .coins = 400},   {.targetXP = 80, .itemIndex = 8},
    {.targetXP = 120, .coins = 800},  {.targetXP = 170, .itemIndex = 13},
    {.targetXP = 230, .coins = 1500}, {.targetXP = 300, .itemIndex = 18},
};
const GoalEntry kNextbotGoals[] = {
    {.targetXP = 15, .coins = 200},   {.targetXP = 30, .itemIndex = 3},
    {.targetXP = 50, .coins = 400},   {.targetXP = 80, .itemIndex = 6},
    {.targetXP = 120, .coins = 800},  {.targetXP = 170, .itemIndex = 9},
    {.targetXP = 230, .coins = 1500}, {.targetXP = 300, .itemIndex = 11},
};
// The span over which the last goal's bar fills.
constexpr int kLastGap = 100;

// The last argument picks the field that receives an item reward, so one function serves both
// weapons and skins. A coin goal leaves that field untouched.
template <class Reward, size_t N>
std::vector<std::shared_ptr<PlayerTake>> Ladder(const char* prefix, const GoalEntry (&goals)[N],
                                                const std::vector<std::shared_ptr<Reward>>& items,
                                                std::shared_ptr<Reward> PlayerTake::*reward) {
    std::vector<std::shared_ptr<PlayerTake>> ladder;
    for (size_t i = 0; i < N; ++i) {
        const GoalEntry& g = goals[i];
        auto take = std::make_shared<PlayerTake>();
        take->name = std::string(prefix) + std::to_string(g.targetXP);
        take->TargetXP = g.targetXP;
        take->IsItem = g.itemIndex >= 0;
        take->RewardMoney = g.coins;
        // at() throws on an index past the end of the list, so a wrong table entry stops the build
        // of the profile.
        if (take->IsItem) (*take).*reward = items.at(size_t(g.itemIndex));
        // XP from this goal to the next: the goal at 15 gets 30 - 15 = 15, the one at 230 gets 70,
        // and the last, with no successor, gets 100.
        take->GapXP = i + 1 < N ? goals[i + 1].targetXP - g.targetXP : kLastGap;
        ladder.push_back(std::move(take));
    }
    return ladder;
}

}  // namespace

std::shared_ptr<PlayerInfo> MakeStartingProfile() {
    auto catalogue = std::make_shared<PlayerNextSkin>();
    // The sold weapons in slot order: a weapon's WeaponId is its inventory slot.
    for (const WeaponDefinition& weapon : WeaponDefinitions()) {
        if (weapon.price < 0) continue;
        auto w = std::make_shared<WeaponItem>();
        w->name = weapon.name;
        w->WeaponId = weapon.slot;
        w->BuyMoney = weapon.price;
        w->Icon = WeaponIcon(weapon);
        catalogue->weaponItems.push_back(std::move(w));
    }
    for (const SkinDefinition& skin : SkinDefinitions()) {
        auto s = std::make_shared<NextSkin>();
        s->name = skin.name;
        s->spr = NextbotFace(skin.face);
        s->audioClip = sounds::NextbotVoice(skin.voice);
        s->BuyMoney = skin.price;
        s->ModObj1 = skin.model == SkinModel::Robot;
        s->ModObj2 = skin.model == SkinModel::Ghost;
        catalogue->nexts.push_back(std::move(s));
    }
    // A new player owns the service pistol and the smiling face.
    catalogue->PlayerweaponItems = {catalogue->weaponItems.front()};
    catalogue->Playernexts = {catalogue->nexts.front()};
    catalogue->weaponItems.front()->IsBuy = true;
    catalogue->nexts.front()->IsBuy = true;

    auto info = std::make_shared<PlayerInfo>();
    info->Money = kStartingMoney;
    info->PlayerTake =
        Ladder("人类目标", kPlayerGoals, catalogue->weaponItems, &PlayerTake::RewardWeapon);
    info->NextBotTake =
        Ladder("怪物目标", kNextbotGoals, catalogue->nexts, &PlayerTake::NextReward);
    info->PlayerNextSkin = std::move(catalogue);
    return info;
}

const std::shared_ptr<PlayerInfo>& PlayerProfile() {
    static const std::shared_ptr<PlayerInfo> profile = MakeStartingProfile();
    return profile;
}

GameManager& EnsureGameManager(engine::World& world) {
    // An existing manager is returned as it is, with its own profile and mode.
    if (GameManager* existing = GameManager::instance.get()) return *existing;
    GameManager& manager = world.CreateGameObject("GameManager").AddComponent<GameManager>();
    manager.playerInfo = PlayerProfile();
    return manager;
}

}  // namespace content
