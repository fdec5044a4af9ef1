#pragma once
// Bends the first-person arms after the animation and the view motions have posed them, so that
// each hand reaches its target on the weapon. How strongly each hand is pulled comes from the
// animation floats "Alpha IK Hand Left" and "Alpha IK Hand Right" (a reload lets the left hand
// go, say).
#include <array>

#include "character/two_bone_ik.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace Velmora::Brackfield {

class CharacterKinematics : public engine::Component {
public:
    static constexpr float kSqrEpsilon = TwoBoneIK::kSqrEpsilon;
    using Hierarchy = std::array<engine::Ref<engine::Transform>, 3>;

    // Reads the two animated factors.
    void Update() override;
    // Solves the left arm, then the right.
    void LateUpdate() override;

    engine::Ref<engine::Animator> characterAnimator;
    engine::Ref<engine::Transform> armLeftTarget;
    engine::Ref<engine::Transform> armRightTarget;
    float armLeftWeightPosition = 1.0f;
    float armLeftWeightRotation = 1.0f;
    float armRightWeightPosition = 1.0f;
    float armRightWeightRotation = 1.0f;
    // Upper arm, forearm, hand.
    Hierarchy armLeftHierarchy;
    Hierarchy armRightHierarchy;
    engine::Ref<engine::Transform> hint;
    float weightHint = 0.0f;
    bool maintainTargetPositionOffset = false;
    bool maintainTargetRotationOffset = false;
    float alphaLeft = 0.0f;
    float alphaRight = 0.0f;

private:
    void ComputeOnce(const Hierarchy& hierarchy, const engine::Transform* target,
                     float weightPosition, float weightRotation, bool& reported);

    bool leftReported_ = false;
    bool rightReported_ = false;
};

}  // namespace Velmora::Brackfield
