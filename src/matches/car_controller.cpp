/*
 * Turns the driver's input into throttle, brake and steering for the vehicle, and deals hits to
 * nextbots struck at speed. FixedUpdate stores the body's speed for OnCollisionEnter to judge a
 * contact by, while LateUpdate copies the wheel poses to the models.
 */
#include "matches/car_controller.h"

#include <cmath>

#include "actors/hit_zone_trigger.h"
#include "actors/nextbot.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/refusal.h"
#include "platform/core/transform.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/vehicle.h"

using namespace engine;

void CarController::Awake() {
    vehicle_ = GetComponent<Vehicle>();
    if (!vehicle_) Refuse(*this, __func__, "needs a Vehicle on the same object");
}

Vehicle* CarController::vehicle() const {
    return vehicle_.get();
}

float CarController::forwardSpeed() const {
    const Vehicle* v = vehicle();
    return v ? v->forwardSpeed() : 0.0f;
}

float CarController::SteeringShare(float speed) const {
    // A top speed of zero or less skips the division and leaves full lock. With the defaults, 10
    // m/s gives t = 0.5 and a share of 0.675.
    const float t = topSpeed > 0.0f ? Mathf::Clamp01(std::fabs(speed) / topSpeed) : 0.0f;
    return Mathf::Lerp(1.0f, steeringAtTopSpeed, t);
}

void CarController::Move(float steering, float accel, float footbrake, float handbrake) {
    Vehicle* v = vehicle();
    if (!v) return;
    // Non-finite input becomes zero first, because a clamp need not stop NaN from reaching the
    // physics.
    steering = std::isfinite(steering) ? Mathf::Clamp(steering, -1.0f, 1.0f) : 0.0f;
    accel = std::isfinite(accel) ? Mathf::Clamp01(accel) : 0.0f;
    footbrake = std::isfinite(footbrake) ? Mathf::Clamp01(footbrake) : 0.0f;
    const float speed = v->forwardSpeed();
    float throttle = 0.0f;
    float brake = 0.0f;
    // The accelerator wins when both pedals are pressed. At -3 m/s it brakes; at -0.5 m/s, within
    // the standing range, it already drives forward.
    if (accel > 0.0f && speed < -standingSpeed) {
        brake = accel;
    } else if (accel > 0.0f) {
        throttle = speed < topSpeed ? accel : 0.0f;
    } else if (footbrake > 0.0f && speed > standingSpeed) {
        brake = footbrake;
    } else if (footbrake > 0.0f) {
        throttle = speed > -reverseSpeed ? -footbrake : 0.0f;
    } else {
        brake = coastBrake;
    }
    // Tested last so that it overrides whatever the pedals chose.
    if (handbrake > 0.0f) {
        throttle = 0.0f;
        brake = 1.0f;
    }
    v->SetInput(throttle, steering * SteeringShare(speed), brake);
}

void CarController::FixedUpdate() {
    if (const Rigidbody* body = GetComponent<Rigidbody>())
        speedBeforeStep_ = Magnitude(body->velocity());
}

void CarController::LateUpdate() {
    const Vehicle* v = vehicle();
    if (!v) return;
    // The shorter of the two lists sets the limit, so neither is indexed past its end.
    const int count = std::min(int(wheelModels.size()), v->wheelCount());
    for (int i = 0; i < count; ++i) {
        Transform* model = wheelModels[size_t(i)].get();
        if (!model) continue;
        model->set_localPosition(v->WheelLocalPosition(i));
        model->set_localRotation(v->WheelLocalRotation(i));
    }
}

void CarController::OnCollisionEnter(const Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("HitZone")) return;
    const auto* zone = collision.gameObject->GetComponent<HitZoneTrigger>();
    auto* nextbot = zone ? dynamic_cast<Nextbot*>(zone->aI.get()) : nullptr;
    if (!nextbot || nextbot->IsDead) return;
    // A parked car is no weapon: a nextbot that walks into it lives.
    if (speedBeforeStep_ < runOverSpeed) return;
    nextbot->GetHit(kRunOverHits);
}
