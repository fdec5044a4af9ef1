/*
 * Flips a pressed flag on a performed press while the cursor is locked; a press made while aiming,
 * inspecting, running or holstered is dropped, not remembered for later.
 */
#include "character/lower_weapon.h"

#include "character/character_behaviour.h"
#include "kit/log.h"

namespace Velmora::Brackfield {

void LowerWeapon::Lower(const engine::InputAction::CallbackContext& context) {
    if (!characterBehaviour) {
        Log::ReferenceError(*this, gameObject());
        return;
    }
    if (!context.performed() || !characterBehaviour->IsCursorLocked()) return;
    const CharacterBehaviour& c = *characterBehaviour;
    if (c.IsAiming() || c.IsInspecting() || c.IsRunning() || c.IsHolstered()) return;
    loweredPressed = !loweredPressed;
}

}  // namespace Velmora::Brackfield
