#pragma once
// Three arrows on the held object while the gun's user-rotation mode is on, one along each axis
// the gun turns it about (each arrow model points along its own up direction).
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Velmora::Brackfield {

class PhysicsGunInteractionBehavior;

class AxisArrows : public engine::Component {
public:
    engine::Ref<engine::GameObject> XAxis, YAxis, ZAxis;
    bool _arrowActive = false;
    // Found in the scene at start when the scene does not name it.
    engine::Ref<PhysicsGunInteractionBehavior> _gun;

    void Start() override;
    void Update() override;

    // Listener of the gun's user-rotation event.
    void EnableArrows(bool enable);
    void SetArrowPos(const engine::Vector3& up, const engine::Vector3& right,
                     const engine::Vector3& forward, const engine::Transform& t);
};

}  // namespace Velmora::Brackfield
