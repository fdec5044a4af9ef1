#pragma once
// Steps of the match scripts that other scripts play too.
#include "platform/core/routine.h"
#include "platform/math/math.h"
#include "progression/player_enum.h"

namespace engine {
class Transform;
}
namespace Velmora::Brackfield {
class Character;
}
class AI;

namespace autoplay {

class AutoplayBot;

// Whether the object of that name is active in the scene.
bool Shown(const char* name);
// Degrees to turn (x right, y up) for the eye to look at `point`.
engine::Vector2 AimError(const engine::Transform& eye, const engine::Vector3& point);
// One frame of fighting as the armed human: turn to the target, fire once it is in the sights,
// keep some distance, reload an empty gun.
void FightAsHuman(AutoplayBot& bot, Velmora::Brackfield::Character& me, const AI& target);
// From the menu into the map at menu position `map` in `mode`, through the preparation panel
// and the loading screen, until the map's scene runs.
engine::Routine EnterMap(AutoplayBot& bot, int map, PlayerEnum mode);

}  // namespace autoplay
