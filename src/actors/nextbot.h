#pragma once
// The monster: patrols between waypoints, locks on to the first "Player"-tagged object that
// enters its detection trigger, chases it, and takes three hits to kill. A dead nextbot is handed
// straight back to its controller (revived in the timed match, removed in the sandbox). In the
// sandbox it fights allies or the player on command instead.
#include "actors/ai.h"
#include "platform/core/routine.h"

namespace engine {
class Animator;
}

class Nextbot : public AI {
public:
    // Must hold an animation state "Attack", played on each strike.
    engine::Ref<engine::Animator> animator;
    // Shows the death where it happened (the figure's short fall), before the controller takes
    // the nextbot back; set by its template.
    ActorAction<AI&> CallShowDeath;

    // Seconds of game time after a spawn or revival before it walks.  [Limits: >= 0]
    static constexpr float kActivationDelay = 5.0f;
    // Metres to a waypoint at which the next one is chosen.  [Limits: > 0]
    static constexpr float kWaypointReached = 2.0f;
    // Metres from its target at which a chase is given up.  [Limits: > kStrikeReach]
    static constexpr float kGiveUpDistance = 20.0f;
    // Seconds of game time between strikes, counted from the spawn too.  [Limits: > 0]
    static constexpr float kStrikeCooldown = 4.0f;
    // Metres from its target within which it strikes.  [Limits: > 0]
    static constexpr float kStrikeReach = 3.0f;
    // Hits (one per bullet) that fell it.  [Limits: >= 1]
    static constexpr int kHitsToKill = 3;
    // Metres around the nextbot searched for the mesh when it is off it.
    static constexpr float kRepairReach = 20.0f;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void UpdateCheckup() override;
    void UpdateState() override;
    void Dead() override;
    void GetHit(int i) override;

    // Waits a second, then walks. Kept for scenes that start it; nothing in the game does.
    engine::Routine IdleToWalk();

private:
    void CheckWalk();
    void CheckSick();
    void CheckAttack();
    // Off the mesh: warp to the nudged point below, with z mirrored as the game always did.
    void RepairNavigation();
};
