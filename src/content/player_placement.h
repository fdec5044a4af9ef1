#pragma once
// The player of a timed map in each mode, and the map's pickups.
#include <vector>

#include "platform/math/vector.h"
#include "progression/player_enum.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace content {

struct MatchScreens;

// The player's body for `mode` at `at`, inactive until the level switches it on, wired to the
// death panels.
engine::GameObject& PlacePlayer(engine::World& world, PlayerEnum mode, const engine::Vector3& at,
                                const MatchScreens& screens);

enum class PickupKind { Jump, Weapon, Wings, Speed };
struct PickupSpot {
    engine::Vector3 at;
    PickupKind kind;
    bool rewarded;
};

// A spinning pickup at each spot; weapon spots hand out the shop's weapons in turn.
void PlacePickups(engine::World& world, const std::vector<PickupSpot>& spots);

}  // namespace content
