#pragma once
// One XP goal and its reward (a data asset shared for the whole run).
#include <cstdint>
#include <memory>
#include <string>

#include "progression/next_skin.h"
#include "progression/weapon_item.h"

class PlayerTake {
public:
    // The asset's name; the saved profile refers to the goal by it.
    std::string name;
    // Reached when the XP counter is at or above it.
    int32_t TargetXP = 0;
    // true: the reward is an item; false: RewardMoney coins.
    bool IsItem = false;
    // Reached and paid.
    bool IsComplete = false;
    int32_t RewardMoney = 0;
    // The item reward of a nextbot goal.
    std::shared_ptr<NextSkin> NextReward;
    // The item reward of a player goal.
    std::shared_ptr<WeaponItem> RewardWeapon;
    // The XP span over which a reached goal's bar fills.
    int32_t GapXP = 1;
};
