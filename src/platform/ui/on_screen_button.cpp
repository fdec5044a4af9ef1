/*
 * Maps pointer down to 1 and up to 0 on the control.
 */
#include "platform/ui/on_screen_button.h"

namespace engine {

void OnScreenButton::OnPointerDown(PointerEventData&) {
    SendValue(1.0f);
}
void OnScreenButton::OnPointerUp(PointerEventData&) {
    SendValue(0.0f);
}

}  // namespace engine
