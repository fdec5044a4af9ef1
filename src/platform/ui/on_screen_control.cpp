/*
 * Feeds values from on-screen widgets into an input control named by a path. The control is looked
 * up on first use and cached until the path changes; both SendValue forms do nothing when there is
 * none.
 */
#include "platform/ui/on_screen_control.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input_control.h"
#include "platform/input/input_system.h"

namespace engine {

void OnScreenControl::set_controlPath(std::string path) {
    // Lets go of the old control while it is still known; after the switch nothing here could
    // release it.
    if (control_) SendValue(0.0f);
    controlPath_ = std::move(path);
    control_ = nullptr;
    resolved_ = false;
    control();
}

InputControl* OnScreenControl::control() {
    if (!resolved_) {
        // Set before the lookup, so a bad path is logged once and not at every send.
        resolved_ = true;
        std::string error;
        control_ =
            gameObject().world().GetSubsystem<InputSystem>().OnScreenControl(controlPath_, &error);
        if (!control_)
            Debug::LogError(typeName() + " on '" + name() +
                            "': " + (error.empty() ? "no control path" : error));
    }
    return control_;
}

void OnScreenControl::SendValue(float value) {
    if (InputControl* c = control())
        gameObject().world().GetSubsystem<InputSystem>().WriteControl(*c, value);
}

void OnScreenControl::SendValue(Vector2 value) {
    if (InputControl* c = control())
        gameObject().world().GetSubsystem<InputSystem>().WriteControl(*c, value);
}

void OnScreenControl::OnDisable() {
    // A control hidden while held lets go.
    if (control_) {
        // Reads the cached pointer, so disabling a widget that was never used triggers no lookup.
        if (control_->kind() == InputControlKind::Vector2)
            SendValue(Vector2(0.0f));
        else
            SendValue(0.0f);
    }
}

}  // namespace engine
