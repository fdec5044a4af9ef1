/*
 * Runs the onClick listeners for pointer clicks and Press alike, unless inactive or not
 * interactable.
 */
#include "platform/ui/button.h"

namespace engine {

Button::Button() {
    onClick.SetOwner(this, "Button.onClick");
}

void Button::Press() {
    if (!IsActive() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

}  // namespace engine
