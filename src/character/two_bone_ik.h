#pragma once
// Two-bone inverse kinematics by the law of cosines, on world poses: a chain of three joints
// (upper arm A, forearm B, hand C) bent so that the hand reaches a target, with an optional pole
// hint that picks the plane the elbow bends in.
#include <optional>

#include "platform/math/quaternion.h"

namespace Velmora::Brackfield {

struct TwoBoneChain {
    engine::Vector3 a{0.0f}, b{0.0f}, c{0.0f};  // joint positions
    engine::Quaternion ra = engine::QuaternionIdentity();
    engine::Quaternion rb = engine::QuaternionIdentity();
    engine::Quaternion rc = engine::QuaternionIdentity();
};

struct TwoBoneGoal {
    engine::Vector3 position{0.0f};
    engine::Quaternion rotation = engine::QuaternionIdentity();
    float weightPosition = 1.0f;
    float weightRotation = 1.0f;
    bool maintainPositionOffset = false;
    bool maintainRotationOffset = false;
    std::optional<engine::Vector3> hint;
    float weightHint = 0.0f;
};

class TwoBoneIK {
public:
    static constexpr float kSqrEpsilon = 1e-8f;

    // The triangle's angle (radians) opposite side `a`, between sides `b` and `c`.
    static float TriangleAngle(float a, float b, float c);
    // Whether both bones have a length the solver can divide by.
    static bool Solvable(const TwoBoneChain& chain);
    // Bends the chain towards the goal: new world rotations of the three joints, and the joints'
    // positions moved with them.
    static void Solve(TwoBoneChain& chain, const TwoBoneGoal& goal);
};

}  // namespace Velmora::Brackfield
