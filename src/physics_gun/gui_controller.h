#pragma once
// The label that tells, while the physics gun snaps, which axes it snaps about.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Text;
}

namespace Velmora::Brackfield {

class PhysicsGunInteractionBehavior;

class GUIController : public engine::Component {
public:
    engine::Ref<engine::Text> _rotationText;
    bool _objectAxis = false;
    // Found in the scene at start when the scene does not name it.
    engine::Ref<PhysicsGunInteractionBehavior> _gun;

    void Start() override;

    // Listeners of the gun's snapping and axis events.
    void OnRotationSnapped(bool snapped);
    void OnAxisChange(bool axis);
    void UpdateText();
};

}  // namespace Velmora::Brackfield
