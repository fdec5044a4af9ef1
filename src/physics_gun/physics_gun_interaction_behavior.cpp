/*
 * Picks up a rigidbody under the centre of the view, carries it at the distance where it was
 * caught and turns it with the player or by user input. A grab records the body's settings and its
 * rotation relative to the player. Each physics step then chooses the rotation axes, derives the
 * wanted rotation, steers the body by velocity and publishes the three beam points. Release
 * restores the recorded kinematic and interpolation settings and resets the modes. Listeners learn
 * of grabs, releases and mode changes through events.
 */
#include "physics_gun/physics_gun_interaction_behavior.h"

#include <cmath>

#include "kit/log.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/collision.h"
#include "platform/render/camera.h"

namespace Velmora::Brackfield {

using engine::Quaternion;
using engine::Vector3;

void PhysicsGunInteractionBehavior::Start() {
    // Takes the place of the gun's start: the physics gun has no magazine to look up.
    if (!_camera) {
        engine::Debug::LogError("PhysicsGunInteractionBehavior missing Camera (" +
                                gameObject().name() + ")");
        return;
    }
    if (!PlayerTransform) {
        PlayerTransform = &transform();
        engine::Debug::Log("As PlayerTransform is null, it have been set to set to this.transform");
    }
}

PhysicsGunInteractionBehavior* PhysicsGunInteractionBehavior::FindInScene() {
    // An active gun wins; the second search, which takes inactive objects too, runs when there is
    // none. The result can still be null.
    if (auto* active = engine::FindObjectOfType<PhysicsGunInteractionBehavior>()) return active;
    return engine::FindObjectOfType<PhysicsGunInteractionBehavior>(true);
}

// Viewport coordinates run from 0 to 1, so (0.5, 0.5) is the middle of the view. Callers check the
// camera first.
engine::Ray PhysicsGunInteractionBehavior::CenterRay() const {
    return _camera->ViewportPointToRay(Vector3(0.5f, 0.5f, 0.0f));
}

void PhysicsGunInteractionBehavior::SetMode(bool& mode, bool value, BoolEvent& event) {
    // Setting the same value again is silent. The mode is stored before the event, so a listener
    // that reads it back sees the new value.
    if (mode == value) return;
    mode = value;
    event.Invoke(value);
}

void PhysicsGunInteractionBehavior::set__userRotation(bool value) {
    SetMode(m_UserRotation, value, OnRotation);
}
void PhysicsGunInteractionBehavior::set__snapRotation(bool value) {
    SetMode(m_SnapRotation, value, OnRotationSnapped);
}
void PhysicsGunInteractionBehavior::set__rotationAxis(bool value) {
    SetMode(m_RotationAxis, value, OnAxisChanged);
}

void PhysicsGunInteractionBehavior::OtherFire() {
    if (_grabbedRigidbody) return;
    // Without a camera the gun cannot aim; the missing camera was reported at start.
    if (!_camera) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(CenterRay(), hit, _maxGrabDistance, _grabLayer)) return;
    if (!hit.rigidbody) return;
    engine::Rigidbody& body = *hit.rigidbody;
    // Start returns before setting this default when it finds no camera, so it is repeated for a
    // camera assigned later.
    if (!PlayerTransform) PlayerTransform = &transform();
    _grabbedRigidbody = &body;
    // Read before the next line overwrites it; a kinematic body would not respond to the velocity
    // steering.
    _wasKinematic = body.isKinematic();
    body.set_isKinematic(false);
    body.set_freezeRotation(true);
    _initialInterpolationSetting = body.interpolation();
    // The body's rotation as seen from the player; multiplying it by the player's current rotation
    // gives back a world rotation.
    _rotationDifference = engine::Inverse(PlayerTransform->rotation()) * body.rotation();
    const engine::Transform& hitObject = *hit.transform;
    // Kept in local space so that the caught point follows the object as it moves and turns.
    _hitOffsetLocal = hitObject.InverseTransformVector(hit.point - hitObject.position());
    _currentGrabDistance = hit.distance;
    _grabbedTransform = &body.transform();
    body.set_interpolation(engine::RigidbodyInterpolation::Interpolate);
    // Comes last, so listeners find the grab state already filled in.
    OnObjectGrabbed.Invoke(&body.gameObject());
}

void PhysicsGunInteractionBehavior::FixedUpdate() {
    engine::Rigidbody* body = _grabbedRigidbody.get();
    if (!body || body->gameObject().destroying() || !_camera || !PlayerTransform) return;
    const engine::Ray ray = CenterRay();
    // The axes must be current before the wanted rotation is worked out from them.
    UpdateRotationAxis();
    NextDesiredRotation();
    body->set_angularVelocity(Vector3(0.0f));
    // The input has been used for this step; left in place, it would turn the object again in the
    // next one.
    _rotationInput = Vector3(0.0f);
    // Taken anew from the wanted rotation, so turns made by the user survive when the object goes
    // back to following the player.
    _rotationDifference = engine::Inverse(PlayerTransform->rotation()) * _desiredRotation;

    const engine::Transform& held = *_grabbedTransform;
    const Vector3 holdPoint = ray.GetPoint(_currentGrabDistance);
    const Vector3 grabbedPoint = SimulatedGrabbedPoint(*body);
    // Clearing the old velocity makes the added one the whole steering speed, instead of letting
    // it build up from step to step.
    body->set_velocity(Vector3(0.0f));
    const float step = engine::Time::fixedDeltaTime();
    // For mass 1, a gap of 1 and a step of 0.02 s this gives 1 / 0.02 * 0.3 = 15, which closes 0.3
    // of the gap in one step. Mass 2 halves that, so heavier objects trail more.
    body->AddForce((holdPoint - grabbedPoint) / step * 0.3f / body->mass(),
                   engine::ForceMode::VelocityChange);
    RotateGrabbedObject();

    StartPoint = _laserStartPoint ? _laserStartPoint->position() : transform().position();
    MidPoint = holdPoint;
    EndPoint = held.TransformPoint(_hitOffsetLocal);
}

Vector3 PhysicsGunInteractionBehavior::SimulatedGrabbedPoint(const engine::Rigidbody& body) const {
    // The held body is interpolated: its transform shows it between the last two steps, a step
    // behind the simulation, and steering from there overshoots. The caught point is taken on
    // the body's own pose, with the transform's scale.
    const engine::Transform& held = *_grabbedTransform;
    // The shown rotation cancels out in the product below, leaving the scaled offset turned by the
    // body's own rotation.
    const Quaternion shownToSimulated = body.rotation() * engine::Inverse(held.rotation());
    return body.position() + shownToSimulated * held.TransformVector(_hitOffsetLocal);
}

void PhysicsGunInteractionBehavior::NextDesiredRotation() {
    if (!m_UserRotation) {
        // The object turns along with the player, keeping the side it shows them.
        _desiredRotation = PlayerTransform->rotation() * _rotationDifference;
        return;
    }
    if (!m_SnapRotation) {
        // The factors stand to the left of the old rotation, so the turns are about world-space
        // axes, the one about up being applied first.
        _desiredRotation = engine::AngleAxis(_rotationInput.z, _forward) *
                           engine::AngleAxis(_rotationInput.y, _right) *
                           engine::AngleAxis(-_rotationInput.x, _up) * _desiredRotation;
        return;
    }
    // Small inputs add up over several steps until one component passes the threshold; until then
    // the wanted rotation stays put.
    _lockedRot = _lockedRot + _rotationInput;
    const float sens = _snappedRotationSens;
    if (std::abs(_lockedRot.x) <= sens && std::abs(_lockedRot.y) <= sens &&
        std::abs(_lockedRot.z) <= sens)
        return;
    auto snapStep = [&](float c) {
        // With a threshold of 15 and a step of 45, a sum of 16 becomes 61. A turn of 61 from 0 is
        // then rounded below to 45, one whole step. Components within the threshold are dropped.
        return c > sens ? c + SnapRotationDegrees : c < -sens ? c - SnapRotationDegrees : 0.0f;
    };
    _lockedRot = Vector3(snapStep(_lockedRot.x), snapStep(_lockedRot.y), snapStep(_lockedRot.z));
    const Quaternion turned = engine::AngleAxis(-_lockedRot.x, _up) *
                              engine::AngleAxis(_lockedRot.y, _right) *
                              engine::AngleAxis(_lockedRot.z, _forward) * _desiredRotation;
    Vector3 angles = engine::EulerAngles(turned);
    auto snapAngle = [&](float a) {
        // Halves go to the even neighbour (the default rounding mode).
        return std::nearbyint(a / SnapRotationDegrees) * SnapRotationDegrees;
    };
    angles = Vector3(snapAngle(angles.x), snapAngle(angles.y), snapAngle(angles.z));
    _desiredRotation = engine::Euler(angles);
    _lockedRot = Vector3(0.0f);
}

void PhysicsGunInteractionBehavior::UpdateRotationAxis() {
    if (!m_SnapRotation) {
        _forward = PlayerTransform->forward();
        _right = PlayerTransform->right();
        _up = PlayerTransform->up();
    } else if (m_RotationAxis) {
        _forward = _grabbedTransform->forward();
        _right = _grabbedTransform->right();
        _up = _grabbedTransform->up();
    } else {
        // Snaps about the object's own axes that lie closest to the player's, so the turns match
        // what the player sees.
        NearestTranformDirection(*_grabbedTransform, *PlayerTransform, _up, _forward, _right);
    }
}

void PhysicsGunInteractionBehavior::NearestTranformDirection(
    const engine::Transform& transformToCheck, const engine::Transform& referenceTransform,
    Vector3& up, Vector3& forward, Vector3& right) {
    std::vector<Vector3> directions{transformToCheck.forward(), -transformToCheck.forward(),
                                    transformToCheck.up(),      -transformToCheck.up(),
                                    transformToCheck.right(),   -transformToCheck.right()};
    auto take = [&](const Vector3& reference) {
        const Vector3 chosen = GetDirectionVector(directions, reference);
        // Removes the chosen axis with its opposite, so the next pick cannot be parallel to it.
        // Exact comparison works because the choice is a copy of a list entry. Six directions
        // become four, then two, leaving just the sign of right to choose.
        std::erase_if(directions, [&](const Vector3& d) { return d == chosen || d == -chosen; });
        return chosen;
    };
    up = take(referenceTransform.up());
    forward = take(referenceTransform.forward());
    right = GetDirectionVector(directions, referenceTransform.right());
}

Vector3 PhysicsGunInteractionBehavior::GetDirectionVector(const std::vector<Vector3>& directions,
                                                          const Vector3& direction) {
    Vector3 best(0.0f);
    float bestDot = -engine::Mathf::Infinity;
    for (const Vector3& d : directions) {
        const float dot = engine::Dot(d, direction);
        // On a tie the earlier entry stays. An empty list gives the zero vector.
        if (dot > bestDot) {
            bestDot = dot;
            best = d;
        }
    }
    return best;
}

void PhysicsGunInteractionBehavior::RotateGrabbedObject() {
    engine::Rigidbody* body = _grabbedRigidbody.get();
    if (!body) return;
    // The share of the remaining turn made in this step: 0.02 s at a speed of 10 gives 0.2, so the
    // turn eases out as it nears its goal.
    const float weight = engine::Time::fixedDeltaTime() * _rotationSpeed;
    body->MoveRotation(engine::Lerp(body->rotation(), _desiredRotation, weight));
}

void PhysicsGunInteractionBehavior::OtherFireOver() {
    engine::Rigidbody* body = _grabbedRigidbody.get();
    // A body destroyed while held leaves nothing to release.
    if (!body || body->gameObject().destroying()) {
        _grabbedRigidbody = nullptr;
        _grabbedTransform = nullptr;
        return;
    }
    ReleaseObject();
}

void PhysicsGunInteractionBehavior::ReleaseObject() {
    engine::Rigidbody* body = _grabbedRigidbody.get();
    if (!body) return;
    // Goes straight to the wanted rotation, since the gradual turn may still be part of the way
    // there.
    body->MoveRotation(_desiredRotation);
    body->set_isKinematic(_wasKinematic);
    body->set_interpolation(_initialInterpolationSetting);
    // Cleared before the events below, so their listeners already find the gun empty.
    _grabbedRigidbody = nullptr;
    _grabbedTransform = nullptr;
    // Going through the setters tells the listeners about each mode that was still on.
    set__userRotation(false);
    set__snapRotation(false);
    StartPoint = MidPoint = EndPoint = Vector3(0.0f);
    // Null stands for a release; the beam stops on it.
    OnObjectGrabbed.Invoke(nullptr);
}

}  // namespace Velmora::Brackfield
