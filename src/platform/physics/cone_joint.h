#pragma once
// A ball joint whose swing away from the rest direction of the joint's axis stays inside a cone
// and whose twist about that axis is limited (degrees): shoulders, hips, necks.
#include "platform/physics/joint.h"

namespace engine {

class ConeJoint final : public Joint {
public:
    float swingLimit() const { return swing_; }
    float twistLimit() const { return twist_; }
    // Each in 0..180 degrees.
    void SetLimits(float swingDegrees, float twistDegrees);

private:
    std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& own, const btTransform& ownFrame,
                                                      btRigidBody& other,
                                                      const btTransform& otherFrame) const override;
    float swing_ = 45.0f, twist_ = 30.0f;
};

}  // namespace engine
