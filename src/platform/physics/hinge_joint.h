#pragma once
// A hinge: the bodies turn about the joint's axis only, between two angles (degrees, measured
// from the rest pose; equal limits of 0 and 0 are read as no limit). Knees, elbows, doors.
#include "platform/physics/joint.h"

namespace engine {

class HingeJoint final : public Joint {
public:
    float lowerAngle() const { return lower_; }
    float upperAngle() const { return upper_; }
    // lower must not be above upper; both within -180..180.
    void SetLimits(float lowerDegrees, float upperDegrees);
    bool useLimits() const { return useLimits_; }

private:
    std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& own, const btTransform& ownFrame,
                                                      btRigidBody& other,
                                                      const btTransform& otherFrame) const override;
    float lower_ = 0.0f, upper_ = 0.0f;
    bool useLimits_ = false;
};

}  // namespace engine
