/*
 * Checks and stores the angle limits in degrees, and builds a Bullet hinge from the joint's two
 * frames, turned to suit Bullet's choice of axis.
 */
#include "platform/physics/hinge_joint.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/refusal.h"
#include "platform/physics/physics_internal.h"

namespace engine {

void HingeJoint::SetLimits(float lowerDegrees, float upperDegrees) {
    // The negated <= also refuses NaN. Once the order holds, one outer test per angle bounds both.
    NBA_REFUSE_IF(
        !(lowerDegrees <= upperDegrees) || lowerDegrees < -180.0f || upperDegrees > 180.0f,
        "limits {} to {} degrees must be in order within -180 to 180; "
        "keeping {} to {}.",
        lowerDegrees, upperDegrees, lower_, upper_);
    lower_ = lowerDegrees;
    upper_ = upperDegrees;
    useLimits_ = !(lower_ == 0.0f && upper_ == 0.0f);
    Changed();
}

std::unique_ptr<btTypedConstraint> HingeJoint::MakeConstraint(btRigidBody& own,
                                                              const btTransform& ownFrame,
                                                              btRigidBody& other,
                                                              const btTransform& otherFrame) const {
    // Bullet hinges about the frames' third axis; ours is the first.
    const btTransform zToX(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI));
    auto hinge =
        std::make_unique<btHingeConstraint>(own, other, ownFrame * zToX, otherFrame * zToX);
    // Without this call a Bullet hinge turns freely.
    if (useLimits_) hinge->setLimit(lower_ * SIMD_RADS_PER_DEG, upper_ * SIMD_RADS_PER_DEG);
    return hinge;
}

}  // namespace engine
