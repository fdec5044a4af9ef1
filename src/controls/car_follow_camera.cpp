/*
 * Eases a stored yaw, then the position, then aims from there; LateUpdate passes Follow partial
 * shares, and OnEnable full ones, which snap.
 */
#include "controls/car_follow_camera.h"

#include <cmath>

#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"

using namespace engine;

void CarFollowCamera::OnEnable() {
    Follow(1.0f, 1.0f);
}

void CarFollowCamera::LateUpdate() {
    const float dt = Time::deltaTime();
    // Exponential shares keep the motion independent of frame rate: a speed of 8 at 60 frames per
    // second closes about 12.5% per frame.
    Follow(1.0f - std::exp(-followSpeed * dt), 1.0f - std::exp(-turnSpeed * dt));
}

void CarFollowCamera::Follow(float follow, float turn) {
    const Transform* car = target.get();
    if (!car) return;
    // The heading of the car seen from above; a car on its nose keeps the last one.
    const Vector3 forward = car->forward();
    if (forward.x * forward.x + forward.z * forward.z > 1e-4f) {
        const float yaw = std::atan2(forward.x, forward.z) * Mathf::Rad2Deg;
        heading_ = Mathf::LerpAngle(heading_, yaw, turn);
    }
    // Only yaw turns the offset: at heading 90 the default one becomes (-6.5, 2.6, 0).
    const Vector3 goal =
        car->position() + Euler(0.0f, heading_, 0.0f) * Vector3(0.0f, height, -distance);
    const Vector3 at = Lerp(transform().position(), goal, follow);
    transform().set_position(at);
    const Vector3 look = car->position() + Vec3::up * lookHeight - at;
    if (SqrMagnitude(look) > 1e-6f) transform().set_rotation(LookRotation(look));
}
