#pragma once
// The sandbox companion: on command it asks for a nextbot to fight, walks up to it and strikes
// it every five seconds until one of the two is dead.
#include "actors/ai.h"

namespace engine {
class Animator;
}

class Allies : public AI {
public:
    // Must have a float parameter "Move" and a bool parameter "Attack".
    engine::Ref<engine::Animator> animator;
    // Limp body left where the ally dies, before its controller removes it.
    engine::Prefab Ragdoll;

    static constexpr float kStrikeCooldown = 5.0f;  // seconds of game time between strikes
    static constexpr float kStrikeReach = 3.0f;     // metres
    static constexpr int kHitsToKill = 3;           // [Limits: >= 1]
    static constexpr float kRagdollHeight = 1.0f;   // metres above its feet

    void Update() override;

    void UpdateCheckup() override;
    void UpdateState() override;
    void Dead() override;
    void GetHit(int i) override;
};
