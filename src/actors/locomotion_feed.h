#pragma once
// Feeds an actor's animator from what it does: the float "Speed" follows its navigation agent's
// speed (damped, so the gaits blend rather than jump) and the bool "Armed" whether its weapon
// is shown. The animator's state machine chooses the clips.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine
class AI;

class LocomotionFeed : public engine::Component {
public:
    static constexpr float kSpeedDampTime = 0.1f;

    // Looked up on the own object when not set.
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<engine::Animator> animator;
    engine::Ref<AI> actor;

    void Awake() override;
    void Update() override;
};
