/*
 * Pays XP goals, hands out items and keeps the best horde results in the profile. TakeComplete
 * sends both ladders through Evaluate, which adds coins to Money itself and passes item goals to a
 * callback that ends in AddOwned.
 */
#include "progression/player_info.h"

#include <algorithm>

#include "progression/required.h"
#include "progression/saturating_sum.h"

namespace {

// Duplicates are found by pointer, so two assets with the same name both count as owned.
template <class T>
void AddOwned(std::vector<std::shared_ptr<T>>& owned, const std::shared_ptr<T>& item) {
    T& asset = Required(item, "reward item");
    if (std::find(owned.begin(), owned.end(), item) == owned.end()) owned.push_back(item);
    asset.IsBuy = true;
}

// One ladder against one XP counter; `payItem` hands out the goal's item.
template <class PayItem>
void Evaluate(const std::vector<std::shared_ptr<PlayerTake>>& goals, int32_t xp, int32_t& money,
              PayItem payItem) {
    for (const auto& entry : goals) {
        PlayerTake& goal = Required(entry, "goal");
        if (xp < goal.TargetXP) {
            goal.IsComplete = false;
            continue;
        }
        // Without this, a goal already paid would pay again on each call while XP stays at or
        // above the target.
        if (goal.IsComplete) continue;
        goal.IsComplete = true;
        if (goal.IsItem)
            payItem(goal);
        else
            AddSaturating(money, goal.RewardMoney);
    }
}

}  // namespace

void PlayerInfo::AddItemWeapon(const std::shared_ptr<WeaponItem>& item) {
    AddOwned(Required(PlayerNextSkin, "catalogue").PlayerweaponItems, item);
}

void PlayerInfo::AddItemSkin(const std::shared_ptr<NextSkin>& item) {
    AddOwned(Required(PlayerNextSkin, "catalogue").Playernexts, item);
}

void PlayerInfo::TakeComplete() {
    Evaluate(PlayerTake, PlayerXP, Money,
             [&](const ::PlayerTake& g) { AddItemWeapon(g.RewardWeapon); });
    Evaluate(NextBotTake, NextBotXP, Money,
             [&](const ::PlayerTake& g) { AddItemSkin(g.NextReward); });
}

bool PlayerInfo::RecordHorde(int32_t map, HordeBest run) {
    // A first run starts from a zero entry. With a best of 60 seconds and 5 kills, a run of 50 and
    // 9 leaves 60 and 9 and returns true.
    HordeBest& best = HordeRecords[map];
    const HordeBest before = best;
    best.seconds = std::max(best.seconds, run.seconds);
    best.kills = std::max(best.kills, run.kills);
    return best != before;
}
