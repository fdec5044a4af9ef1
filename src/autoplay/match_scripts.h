#pragma once
// Steps of the match scripts that other scripts play too.
#include <functional>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "progression/player_enum.h"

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
// The same for a view from `from` along `forward`.
engine::Vector2 AimError(const engine::Vector3& from, const engine::Vector3& forward,
                         const engine::Vector3& point);
// One frame of fighting as the armed human: turn to the target, fire once it is in the sights,
// keep some distance, reload an empty gun.
void FightAsHuman(AutoplayBot& bot, Velmora::Brackfield::Character& me, const AI& target);
// The player's side of a fight: its body while it is in play (null while it is down), the
// routine that brings it back, and whether it hunts as a nextbot instead of shooting.
struct Fighter {
    std::function<engine::GameObject*()> body;
    std::function<engine::Routine()> revive;
    bool nextbot = false;
};
// Fights until `done`; `target` picks the enemy each frame. Fails the run after `timeout` seconds
// of real frames.
engine::Routine Fight(AutoplayBot& bot, Fighter me, std::function<bool()> done,
                      std::function<AI*(const engine::Vector3&)> target, float timeout);

// The closest actor of the list that is in play.
template <class T>
T* Nearest(const std::vector<engine::Ref<T>>& actors, const engine::Vector3& from) {
    T* best = nullptr;
    float bestDistance = 1e9f;
    for (const engine::Ref<T>& ref : actors) {
        T* a = ref.get();
        if (!a || !a->gameObject().activeInHierarchy()) continue;
        const float d = engine::Distance(a->transform().position(), from);
        if (d < bestDistance) {
            bestDistance = d;
            best = a;
        }
    }
    return best;
}

// Pages through the tutorial, shoots its target and finishes it for good; nothing when it was
// finished before.
engine::Routine FinishTutorial(AutoplayBot& bot);

// From the menu into the map at menu position `map` in `mode`, through the preparation panel
// and the loading screen, until the map's scene runs.
engine::Routine EnterMap(AutoplayBot& bot, int map, PlayerEnum mode);

}  // namespace autoplay
