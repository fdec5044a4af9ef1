#pragma once
// The free-flying view of the portal maps: the look axes turn a target rotation (pitch kept
// within 75 degrees of level) while the cursor is locked, the view eases towards it, and the
// movement and elevation axes set the body's velocity every physics step.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"

namespace engine {
class Rigidbody;
}

class CameraMove : public engine::Component {
public:
    static constexpr float moveSpeed = 7.5f;    // units per second per unit of axis input
    static constexpr float cameraSpeed = 3.0f;  // degrees per unit of look axis per frame
    static constexpr float kMaxPitch = 75.0f;
    static constexpr float kTurnRate = 15.0f;  // fraction of the way per second

    engine::Vector3 moveVector{0.0f};
    float moveY = 0.0f;
    engine::Ref<engine::Rigidbody> rigidbody;

    const engine::Quaternion& TargetRotation() const { return targetRotation_; }
    void set_TargetRotation(const engine::Quaternion& q) { targetRotation_ = q; }

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

    void ResetTargetRotation();

private:
    engine::Quaternion targetRotation_ = engine::QuaternionIdentity();
};
