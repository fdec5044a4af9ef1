/*
 * Turns constant tables into the shared objects that make up a player's profile.
 * MakeStartingProfile builds the weapon and skin lists first, then the two goal ladders, whose
 * item rewards point at objects in those lists. PlayerProfile keeps one such profile for the
 * process, and EnsureGameManager hands it to a manager it has to create. The tables refer to each
 * other by position, so a change of order in one changes what another gives.
 */
#include "content/catalogue.h"

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "content/nextbot_faces.h"
#include "content/pictures.h"
#include "content/sounds/nextbot_voices.h"
#include "platform/core/world.h"
#include "progression/game_manager.h"

namespace content {

namespace {

// Inventory slots of the first-person character that are not shop weapons: 0 refills flight
// energy and 18 is the fallback weapon for an empty magazine.
struct WeaponEntry {
    const char* name;
    int weaponId;
    int price;
};

// In inventory order; slot 4 is the tutorial weapon, slots 1 to 16 the advert reward pool.
const WeaponEntry kWeapons[] = {
    {"制式手枪", 1, 0},       {"左轮手枪", 2, 200},     {"双管霰弹枪", 3, 400},
    {"训练步枪", 4, 300},     {"紧凑冲锋枪", 5, 600},   {"消音冲锋枪", 6, 750},
    {"突击步枪", 7, 900},     {"卡宾枪", 8, 1000},      {"战斗步枪", 9, 1200},
    {"泵动霰弹枪", 10, 1100}, {"自动霰弹枪", 11, 1500}, {"精确射手步枪", 12, 1600},
    {"栓动狙击枪", 13, 1800}, {"反器材步枪", 14, 2600}, {"轻机枪", 15, 2200},
    {"重机枪", 16, 2800},     {"榴弹发射器", 17, 3000}, {"火箭筒", 19, 3500},
    {"电磁步枪", 20, 4000},   {"等离子炮", 21, 5000},
};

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
    // Total XP at which the goal is reached, not the step from the goal before; Ladder works out
    // the steps.
    int targetXP;
    // A position in the weapon or skin table, counted from 0, not a weapon id: 18 in the player's
    // ladder is the weapon with id 20, because the ids skip 18.
    int itemIndex;  // -1: coins
    int coins;
};

// The first target is 15 XP: the menu's first bar segment fills at 15.
const GoalEntry kPlayerGoals[] = {
    {15, -1, 200},  {30, 4, 0},   {50, -1, 400},   {80, 8, 0},
    {120, -1, 800}, {170, 13, 0}, {230, -1, 1500}, {300, 18, 0},
};
const GoalEntry kNextbotGoals[] = {
    {15, -1, 200},  {30, 3, 0},  {50, -1, 400},   {80, 6, 0},
    {120, -1, 800}, {170, 9, 0}, {230, -1, 1500}, {300, 11, 0},
};
// The span over which the last goal's bar fills.
constexpr int kLastGap = 100;

template <class Item, class Entries, class Make>
std::vector<std::shared_ptr<Item>> Build(const Entries& entries, Make make) {
    // Items are made in table order; the skin counter in MakeStartingProfile relies on that.
    std::vector<std::shared_ptr<Item>> items;
    for (const auto& e : entries) items.push_back(make(e));
    return items;
}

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
    catalogue->weaponItems = Build<WeaponItem>(kWeapons, [](const WeaponEntry& e) {
        auto w = std::make_shared<WeaponItem>();
        w->name = e.name;
        w->WeaponId = e.weaponId;
        w->BuyMoney = e.price;
        w->Icon = WeaponIcon(e.weaponId);
        return w;
    });
    // Counts along with the table so that a skin's face and voice share its position; it goes up
    // only after both have been chosen.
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
    // The owned lists hold the same objects as the full lists, so the IsBuy marks set below show
    // in both.
    catalogue->Playernexts = {catalogue->nexts.front()};
    catalogue->weaponItems.front()->IsBuy = true;
    catalogue->nexts.front()->IsBuy = true;

    auto info = std::make_shared<PlayerInfo>();
    info->Money = kStartingMoney;
    info->PlayerTake =
        Ladder("人类目标", kPlayerGoals, catalogue->weaponItems, &PlayerTake::RewardWeapon);
    info->NextBotTake =
        Ladder("怪物目标", kNextbotGoals, catalogue->nexts, &PlayerTake::NextReward);
    // Moved last, because both ladders above still read the catalogue's lists.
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
