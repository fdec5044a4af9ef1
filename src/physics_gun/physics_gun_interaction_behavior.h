#pragma once
// The physics gun: fire picks up the rigid body at the centre of the view, the physics step
// carries it at the distance it was caught and turns it with the player, and the end of fire
// drops it with its own kinematic and interpolation settings back. It reads no input itself;
// it publishes its beam points and mode changes for the on-screen aids.
#include <vector>

#include "character/weapon.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/ui_event.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

namespace Velmora::Brackfield {

class PhysicsGunInteractionBehavior : public Weapon {
public:
    using BoolEvent = engine::UiEvent<bool>;
    using GrabEvent = engine::UiEvent<engine::GameObject*>;

    // ---- authored
    // Layers a grab ray can hit.
    int _grabLayer = engine::Physics::kDefaultRaycastLayers;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::Transform> _laserStartPoint;
    engine::Ref<engine::Transform> PlayerTransform;
    float _rotationSpeed = 5.0f;
    float SnapRotationDegrees = 90.0f;
    // Degrees of rotation input that trigger one snapping step.
    static constexpr float kDefaultSnappedRotationSens = 15.0f;
    float _snappedRotationSens = kDefaultSnappedRotationSens;
    float _maxGrabDistance = 50.0f;

    BoolEvent OnRotation, OnRotationSnapped, OnAxisChanged;
    GrabEvent OnObjectGrabbed;

    // Degrees to turn in the next physics step (x about up, negated; y about right; z about
    // forward); cleared after every step.
    engine::Vector3 _rotationInput{0.0f};

    void Start() override;
    void FixedUpdate() override;

    void OtherFireOver() override;
    void OtherFire() override;

    bool _userRotation() const { return m_UserRotation; }
    void set__userRotation(bool value);
    bool _snapRotation() const { return m_SnapRotation; }
    void set__snapRotation(bool value);
    bool _rotationAxis() const { return m_RotationAxis; }
    void set__rotationAxis(bool value);

    engine::Vector3 CurrentForward() const { return _forward; }
    engine::Vector3 CurrentUp() const { return _up; }
    engine::Vector3 CurrentRight() const { return _right; }
    engine::Transform* CurrentGrabbedTransform() const { return _grabbedTransform.get(); }

    engine::Vector3 StartPoint{0.0f}, MidPoint{0.0f}, EndPoint{0.0f};

    // The ray from the camera through the centre of its view.
    engine::Ray CenterRay() const;
    void UpdateRotationAxis();
    static void NearestTranformDirection(const engine::Transform& transformToCheck,
                                         const engine::Transform& referenceTransform,
                                         engine::Vector3& up, engine::Vector3& forward,
                                         engine::Vector3& right);
    static engine::Vector3 GetDirectionVector(const std::vector<engine::Vector3>& directions,
                                              const engine::Vector3& direction);
    void RotateGrabbedObject();
    void ReleaseObject();

    engine::Rigidbody* grabbedRigidbody() const { return _grabbedRigidbody.get(); }

    // The gun the on-screen aids follow: the first active one in the loaded scenes, else the
    // first at all, since the gun's slot is inactive until the player equips it and its events
    // are raised all the same.
    static PhysicsGunInteractionBehavior* FindInScene();

private:
    void SetMode(bool& mode, bool value, BoolEvent& event);
    void NextDesiredRotation();
    // Where the point the ray caught is in the simulation now.
    engine::Vector3 SimulatedGrabbedPoint(const engine::Rigidbody& body) const;

    engine::Ref<engine::Rigidbody> _grabbedRigidbody;
    engine::Ref<engine::Transform> _grabbedTransform;
    engine::Vector3 _hitOffsetLocal{0.0f};
    float _currentGrabDistance = 0.0f;
    engine::RigidbodyInterpolation _initialInterpolationSetting =
        engine::RigidbodyInterpolation::None;
    bool _wasKinematic = false;
    engine::Quaternion _rotationDifference = engine::Quaternion::Identity();
    engine::Quaternion _desiredRotation = engine::Quaternion::Identity();
    engine::Vector3 _lockedRot{0.0f};
    bool m_UserRotation = false, m_SnapRotation = false, m_RotationAxis = false;
    engine::Vector3 _forward{0.0f}, _up{0.0f}, _right{0.0f};
};

}  // namespace Velmora::Brackfield
