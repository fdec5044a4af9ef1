/*
 * Steers the camera once per physics step by camearStat: the shop, start and sky states head for
 * fixed view points, the game state follows the target's velocity. Each approach covers a fraction
 * of the remaining distance per step, so it slows as it nears its goal. SkyLerp carries the sky
 * state's progress between steps; the other states clear it, so a later return to the sky glides
 * in again.
 */
#include "controls/my_camera.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/refusal.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/skybox.h"

using namespace engine;

void MyCamera::FixedUpdate() {
    const float dt = Time::fixedDeltaTime();
    // With followSpeed 5 and a step of 0.02 s, t is 0.1, a tenth of the remaining way; the clamp
    // keeps a large product from overshooting the goal.
    const float t = std::clamp(followSpeed * dt, 0.0f, 1.0f);
    switch (camearStat) {
        case CamearStat::Shop:
            GlideTo(ShopCamePos, t);
            break;
        case CamearStat::Start:
            GlideTo(StartCamePos, t);
            break;
        case CamearStat::Game:
            Chase(dt, t);
            break;
        case CamearStat::Sky:
            Circle(t);
            break;
    }
}

void MyCamera::GlideTo(const Ref<Transform>& view, float t) {
    SkyLerp = false;
    Transform* aim = target.get();
    Transform* goal = view.get();
    if (!aim || !goal) return;
    transform().LookAt(aim->position());
    transform().set_position(Lerp(transform().position(), goal->position(), t));
}

void MyCamera::Chase(float dt, float t) {
    SkyLerp = false;
    Transform* chased = target.get();
    if (!chased) return;
    Rigidbody* body = chased->gameObject().GetComponent<Rigidbody>();
    NBA_REFUSE_IF(!body, "the chased target '{}' has no rigid body", chased->gameObject().name());
    const Vector3 v = body->velocity();
    const Vector3 p = chased->position();
    // A body at rest gives no direction to look along, so the identity rotation stands in and the
    // offset follows the world's axes.
    const Quaternion look = Magnitude(v) > 0.0f ? LookRotation(v) : QuaternionIdentity();
    const Vector3 goal = p + v * dt + look * Vector3(0.0f, height, -distance);
    transform().set_position(Lerp(transform().position(), goal, t));
    const float turn = std::clamp(rotationSpeed * dt, 0.0f, 1.0f);
    transform().set_rotation(Slerp(transform().rotation(), look, turn));
}

void MyCamera::Circle(float t) {
    Transform* aim = target.get();
    Transform* sky = SkyCamePos.get();
    if (!aim || !sky) return;
    transform().LookAt(aim->position());
    // Once within 1 unit the flag latches; without it, circling away from the sky point would
    // start the glide again.
    if (Distance(transform().position(), sky->position()) >= 1.0f && !SkyLerp) {
        transform().set_position(Lerp(transform().position(), sky->position(), t));
        return;
    }
    SkyLerp = true;
    transform().RotateAround(aim->position(), Vec3::up, kCircleRate * Time::fixedTime());
}

void MyCamera::SetSkyBox(std::shared_ptr<Material> material) {
    if (Skybox* sky = Currskybox.get()) sky->set_material(std::move(material));
}
