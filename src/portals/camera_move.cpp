/*
 * Update turns mouse input into a target rotation that the transform eases towards, and stores
 * movement input, which FixedUpdate turns into the body's velocity. Code that rotates the object
 * from outside must then call ResetTargetRotation, or Update eases it back.
 */
#include "portals/camera_move.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"

using namespace engine;

void CameraMove::Awake() {
    rigidbody = GetComponent<Rigidbody>();
    Cursor::set_lockState(CursorLockMode::Locked);
    targetRotation_ = transform().rotation();
}

void CameraMove::Update() {
    // A freed cursor moves over the screen's buttons without turning the view.
    const bool looking = Cursor::lockState() == CursorLockMode::Locked;
    const float dy = looking ? Input::GetAxis("Mouse Y") : 0.0f;
    const float dx = looking ? Input::GetAxis("Mouse X") : 0.0f;
    const Vector3 angles = EulerAngles(targetRotation_);
    float pitch = angles.x - dy * cameraSpeed;
    // Brings an upward look below zero before the clamp: 350 becomes -10 instead of being pinned
    // at kMaxPitch.
    if (pitch > 180.0f) pitch -= 360.0f;
    pitch = std::clamp(pitch, -kMaxPitch, kMaxPitch);
    const float yaw = angles.y + dx * cameraSpeed;
    targetRotation_ = Euler(pitch, yaw, angles.z);
    // Capping the share at 1 stops a long frame from overshooting the target.
    transform().set_rotation(Slerp(transform().rotation(), targetRotation_,
                                   std::min(Time::deltaTime() * kTurnRate, 1.0f)));
    moveVector = Vector3(Input::GetAxis("Horizontal") * moveSpeed, 0.0f,
                         Input::GetAxis("Vertical") * moveSpeed);
    moveY = Input::GetAxis("Elevation");
}

void CameraMove::FixedUpdate() {
    Rigidbody* body = rigidbody.get();
    if (!body) return;
    // Replaces the whole velocity; movement follows the eased view, pitch included, while
    // elevation stays on the world's vertical.
    body->set_velocity(transform().rotation() * moveVector +
                       Vector3(0.0f, moveY * moveSpeed, 0.0f));
}

void CameraMove::ResetTargetRotation() {
    // Rebuilding from the forward direction alone drops any roll.
    targetRotation_ = LookRotation(transform().forward(), Vec3::up);
}
