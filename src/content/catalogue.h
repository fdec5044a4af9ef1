#pragma once
// The authored economy: the starting profile, the weapon and nextbot-skin catalogue and the two
// XP goal ladders, as data.
#include <memory>

#include "progression/player_info.h"

namespace content {

// A new set of authored assets with their starting values (what a first launch sees).
std::shared_ptr<PlayerInfo> MakeStartingProfile();

// The profile of this process: built once, then shared by every scene's game manager.
const std::shared_ptr<PlayerInfo>& PlayerProfile();

// Coins of a new player.
inline constexpr int kStartingMoney = 500;

}  // namespace content
