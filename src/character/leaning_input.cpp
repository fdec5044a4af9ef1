/*
 * Stores the lean axis when the input fires and passes it to the animator on every Update, so the
 * last value holds between callbacks.
 */
#include "character/leaning_input.h"

#include "character/character_behaviour.h"
#include "kit/log.h"
#include "platform/anim/animator.h"

namespace Velmora::Brackfield {

void LeaningInput::Update() {
    isLeaning = leaningInput != 0.0f;
    if (!characterAnimator) {
        Log::ReferenceError(*this, gameObject());
        return;
    }
    characterAnimator->SetFloat("Leaning Input", leaningInput);
    characterAnimator->SetBool("Leaning", isLeaning);
}

void LeaningInput::Lean(const engine::InputAction::CallbackContext& context) {
    if (!characterBehaviour) {
        Log::ReferenceError(*this, gameObject());
        return;
    }
    // An unlocked cursor turns the input into 0, so a callback arriving then ends the lean.
    leaningInput = characterBehaviour->IsCursorLocked() ? context.ReadValue<float>() : 0.0f;
}

}  // namespace Velmora::Brackfield
