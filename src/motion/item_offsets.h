/*
 * Plain data that OffsetMotion reads: one location and rotation pair per character state gives the
 * base pose, and the action pair is added on top, scaled by an animator value. Pairs left at zero
 * add nothing.
 */
#pragma once
// Where an item sits in each character state, and what an action animation adds to it.
#include "platform/math/vector.h"

namespace Velmora::Brackfield {

class ItemOffsets {
public:
    engine::Vector3 standingLocation{0.0f};
    engine::Vector3 standingRotation{0.0f};
    // While aiming, the equipped scope's own offset is added to this pair: 0.10 here and 0.02 from
    // the scope give 0.12.
    engine::Vector3 aimingLocation{0.0f};
    engine::Vector3 aimingRotation{0.0f};
    engine::Vector3 runningLocation{0.0f};
    engine::Vector3 runningRotation{0.0f};
    engine::Vector3 crouchingLocation{0.0f};
    engine::Vector3 crouchingRotation{0.0f};
    // Scaled by the animator's AlphaActionOffset in every state, so at 0.5 half of this pair is
    // added.
    engine::Vector3 actionLocation{0.0f};
    engine::Vector3 actionRotation{0.0f};

    const engine::Vector3& StandingLocation() const { return standingLocation; }
    const engine::Vector3& StandingRotation() const { return standingRotation; }
    const engine::Vector3& AimingLocation() const { return aimingLocation; }
    const engine::Vector3& AimingRotation() const { return aimingRotation; }
    const engine::Vector3& RunningLocation() const { return runningLocation; }
    const engine::Vector3& RunningRotation() const { return runningRotation; }
    const engine::Vector3& CrouchingLocation() const { return crouchingLocation; }
    const engine::Vector3& CrouchingRotation() const { return crouchingRotation; }
    const engine::Vector3& ActionLocation() const { return actionLocation; }
    const engine::Vector3& ActionRotation() const { return actionRotation; }
};

}  // namespace Velmora::Brackfield
