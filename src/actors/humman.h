#pragma once
// The computer-controlled human of the timed match: wanders between waypoints, runs from
// nextbots and from the player's nextbot body, and once armed turns after a few seconds of
// flight and shoots its pursuer dead. It dies only by touching a dangerous hit zone.
#include "actors/ai.h"

namespace engine {
class Animator;
}
class Player;

class Humman : public AI {
public:
    // Engine time at which the current flight began.
    float FleeTime = 0.0f;
    // Looked up on creation; must hold an animation state "Fire".
    engine::Ref<engine::Animator> animator;
    engine::Prefab Ragdoll;
    // The player's nextbot body, in nextbot mode only.
    engine::Ref<Player> NextPlayer;

    static constexpr float kWalkAnimationSpeed = 0.5f;  // the animator's "Speed" while walking
    static constexpr float kWalkSpeed = 2.0f;           // metres per second
    static constexpr float kFleeAnimationSpeed = 1.0f;  // the animator's "Speed" while fleeing
    static constexpr float kFleeSpeed = 5.0f;           // metres per second
    static constexpr float kWaypointReached = 2.0f;     // metres to the waypoint
    static constexpr float kAlarmRadius = 10.0f;        // metres within which a nextbot is seen
    static constexpr float kFleeBeforeShot = 3.0f;      // seconds of flight before it turns
    static constexpr float kDeathEffectHeight = 1.0f;   // metres above its feet

    void Awake() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    void UpdateCheckup() override;
    void UpdateState() override;

private:
    void CheckWalk();
    void CheckFlee();
    void Shoot();
    // The player's nextbot body when it is within the alarm radius, else null.
    Player* NearNextPlayer() const;
    bool MayShoot(const AI* victim) const;
    void Die();
};
