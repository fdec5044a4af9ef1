#pragma once
// A chase camera for a car: it keeps behind the car's heading and above it, turning with the car
// smoothly and ignoring its pitch and roll, so bumps and ramps do not shake the view. Each time
// it is shown it starts right behind the car.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Transform;
}

class CarFollowCamera : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    float distance = 6.5f;     // behind the target
    float height = 2.6f;       // above the target
    float lookHeight = 1.0f;   // the point looked at, above the target's origin
    float followSpeed = 8.0f;  // how quickly the camera closes on its place, per second
    float turnSpeed = 4.0f;    // how quickly it swings round behind a turning car, per second

    float heading() const { return heading_; }

    void OnEnable() override;
    void LateUpdate() override;

private:
    // Moves the camera by the share `follow` towards its place behind the heading.
    void Follow(float follow, float turn);
    float heading_ = 0.0f;
};
