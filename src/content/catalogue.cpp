#include "content/catalogue.h"

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "content/nextbot_faces.h"
#include "content/pictures.h"
#include "content/sounds/nextbot_voices.h"
#include "content/weapon_definitions.h"
#include "platform/core/world.h"
#include "progression/game_manager.h"

namespace content {

namespace {

struct SkinEntry {
    const char* name;
    int price;
    bool model1, model2;
};

const SkinEntry kSkins[] = {
    {"微笑怪脸", 0, false, false},     {"哭泣怪脸", 300, false, false},
    {"怒目怪脸", 400, false, false},   {"惊吓怪脸", 500, false, false},
    {"小丑", 600, false, false},       {"南瓜头", 700, false, false},
    {"骷髅头", 800, false, false},     {"外星访客", 900, false, false},
    {"胖橘猫", 1000, false, false},    {"雪人", 1200, false, false},
    {"铁皮机器人", 1500, true, false}, {"幽灵", 1800, false, true},
};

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

template <class Item, class Entries, class Make>
std::vector<std::shared_ptr<Item>> Build(const Entries& entries, Make make) {
    std::vector<std::shared_ptr<Item>> items;
    for (const auto& e : entries) items.push_back(make(e));
    return items;
}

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
        if (take->IsItem) (*take).*reward = items.at(size_t(g.itemIndex));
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
    int skin = 0;
    catalogue->nexts = Build<NextSkin>(kSkins, [&skin](const SkinEntry& e) {
        auto s = std::make_shared<NextSkin>();
        s->name = e.name;
        s->spr = NextbotFace(skin);
        s->audioClip = sounds::NextbotVoice(skin++);
        s->BuyMoney = e.price;
        s->ModObj1 = e.model1;
        s->ModObj2 = e.model2;
        return s;
    });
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
    if (GameManager* existing = GameManager::instance.get()) return *existing;
    GameManager& manager = world.CreateGameObject("GameManager").AddComponent<GameManager>();
    manager.playerInfo = PlayerProfile();
    return manager;
}

}  // namespace content
