#pragma once
// The "Toggle Laser" input, and hiding the equipped laser while aiming or running when the laser
// asks for it (re-applied when that ends).
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/input/input_action.h"

namespace engine {
class Animator;
}

namespace Velmora::Brackfield {

class InventoryBehaviour;
class LaserBehaviour;

class LaserToggleInput : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<InventoryBehaviour> inventoryBehaviour;
    engine::Ref<LaserBehaviour> laserBehaviour;
    bool wasAiming = false;
    bool wasRunning = false;

    void Update() override;
    void Input(const engine::InputAction::CallbackContext& context);
};

}  // namespace Velmora::Brackfield
