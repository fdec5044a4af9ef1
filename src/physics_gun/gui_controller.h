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
    // The label's words, in the player's language: snapped about the player's or the object's
    // own axes.
    static constexpr const char* kPlayerAxisText = "吸附轴：玩家轴";
    static constexpr const char* kObjectAxisText = "吸附轴：物体轴";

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
