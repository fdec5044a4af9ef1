/*
 * Turns crouch input into a held flag or a toggle request, acting only while the cursor is locked.
 */
#include "character/crouching_input.h"

#include "character/character_behaviour.h"
#include "character/movement_behaviour.h"
#include "kit/log.h"

namespace Velmora::Brackfield {

void CrouchingInput::Crouch(const engine::InputAction::CallbackContext& context) {
    if (!characterBehaviour || !movementBehaviour) {
        Log::ReferenceError(*this, gameObject());
        return;
    }
    if (!characterBehaviour->IsCursorLocked()) return;
    if (context.started()) holding = true;
    if (context.canceled()) holding = false;
    // With holdToCrouch set no toggle is sent; holding alone carries the state.
    if (context.performed() && !holdToCrouch) movementBehaviour->TryToggleCrouch();
}

}  // namespace Velmora::Brackfield
