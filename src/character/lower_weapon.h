#pragma once
// The "Lower Weapon" input. A press toggles the pressed state, but nothing lowers the weapon:
// IsLowered stays false.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/input/input_action.h"

namespace engine {
class Animator;
}

namespace Velmora::Brackfield {

class CharacterBehaviour;
class InventoryBehaviour;

class LowerWeapon : public engine::Component {
public:
    engine::Ref<engine::Animator> characterAnimator;
    engine::Ref<InventoryBehaviour> inventoryBehaviour;
    engine::Ref<CharacterBehaviour> characterBehaviour;
    bool stopWhileFiring = true;
    bool lowered = false;
    bool loweredPressed = false;

    bool IsLowered() const { return lowered; }
    void Lower(const engine::InputAction::CallbackContext& context);
};

}  // namespace Velmora::Brackfield
