#pragma once
// The authored economy: the starting profile, the weapon and nextbot-skin catalogue and the two
// XP goal ladders, as data.
#include <memory>

#include "progression/player_info.h"

namespace engine {
class World;
}
class GameManager;

namespace content {

// A new set of authored assets with their starting values (what a first launch sees).
std::shared_ptr<PlayerInfo> MakeStartingProfile();

// The profile of this process: built once, then shared by every scene's game manager.
const std::shared_ptr<PlayerInfo>& PlayerProfile();

// The game manager of this run, made with the scene being built when there is none yet (the
// menu's, or a map's started on its own from the command line).
GameManager& EnsureGameManager(engine::World& world);

// Coins of a new player.
inline constexpr int kStartingMoney = 500;

}  // namespace content
