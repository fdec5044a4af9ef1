/*
 * Checks and stores the swing and twist limits in degrees, and turns them into a Bullet cone-twist
 * constraint in radians whenever the joint is made.
 */
#include "platform/physics/cone_joint.h"

#include "platform/core/log.h"
#include "platform/core/refusal.h"
#include "platform/physics/physics_internal.h"

namespace engine {

void ConeJoint::SetLimits(float swingDegrees, float twistDegrees) {
    // NaN fails both comparisons and so counts as out of range. Both angles are checked before
    // either is stored, so a refused call changes neither.
    const auto inRange = [](float d) { return d >= 0.0f && d <= 180.0f; };
    NBA_REFUSE_IF(!inRange(swingDegrees) || !inRange(twistDegrees),
                  "swing {} and twist {} degrees must each lie in 0 to 180; "
                  "keeping {} and {}.",
                  swingDegrees, twistDegrees, swing_, twist_);
    swing_ = swingDegrees;
    twist_ = twistDegrees;
    Changed();
}

std::unique_ptr<btTypedConstraint> ConeJoint::MakeConstraint(btRigidBody& own,
                                                             const btTransform& ownFrame,
                                                             btRigidBody& other,
                                                             const btTransform& otherFrame) const {
    // Bullet twists about the frames' first axis, as ours does.
    auto cone = std::make_unique<btConeTwistConstraint>(own, other, ownFrame, otherFrame);
    const float swing = swing_ * SIMD_RADS_PER_DEG;
    // Equal swing spans make the cone round. Each span is measured from the rest direction: 45
    // degrees becomes about 0.785 and allows that much to either side.
    cone->setLimit(swing, swing, twist_ * SIMD_RADS_PER_DEG);
    return cone;
}

}  // namespace engine
