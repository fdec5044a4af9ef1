#pragma once
// The "Crouch" input: held state, and a toggle request that the movement leaves without effect.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/input/input_action.h"

namespace Velmora::Brackfield {

class CharacterBehaviour;
class MovementBehaviour;

class CrouchingInput : public engine::Component {
public:
    engine::Ref<CharacterBehaviour> characterBehaviour;
    engine::Ref<MovementBehaviour> movementBehaviour;
    bool holdToCrouch = true;
    bool holding = false;

    void Crouch(const engine::InputAction::CallbackContext& context);
};

}  // namespace Velmora::Brackfield
