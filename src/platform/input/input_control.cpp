/*
 * Answers what a control reads now and whether it was pressed or released in the current input
 * update. A float comes from derive_ if that is set, else from the length of the x and y children
 * of a Vector2, else from state_. Press and release queries compare stamped update numbers with
 * the system's count, and derived controls ask their sources instead.
 */
#include "platform/input/input_control.h"

#include "platform/input/input_device.h"
#include "platform/input/input_system.h"
#include "platform/input/name_and_parameters.h"

namespace engine {

InputControl::InputControl(InputDevice& device, InputControl* parent, std::string name,
                           InputControlKind kind)
    : device_(&device), parent_(parent), name_(std::move(name)), kind_(kind) {
    localPath_ = parent ? parent->localPath_ + "/" + name_ : name_;
    layout_ = kind == InputControlKind::Button ? "Button"
              : kind == InputControlKind::Axis ? "Axis"
                                               : "Vector2";
}

std::string InputControl::path() const {
    return "/" + device_->name() + "/" + localPath_;
}

InputControl* InputControl::child(std::string_view name) const {
    for (InputControl* c : children_)
        if (EqualsIgnoreCase(c->name_, name)) return c;
    return nullptr;
}

float InputControl::ReadFloat() const {
    if (derive_) return derive_();
    if (kind_ == InputControlKind::Vector2) return Magnitude(ReadVector2());
    return state_;
}

Vector2 InputControl::ReadVector2() const {
    if (kind_ != InputControlKind::Vector2) return {ReadFloat(), 0.0f};
    const InputControl* x = child("x");
    const InputControl* y = child("y");
    return {x ? x->ReadFloat() : 0.0f, y ? y->ReadFloat() : 0.0f};
}

InputValue InputControl::ReadValue() const {
    if (kind_ == InputControlKind::Vector2) return InputValue::Vector(ReadVector2());
    return InputValue::Float(ReadFloat());
}

bool InputControl::wasPressedThisFrame() const {
    if (derive_) {
        // A source's press alone is not enough: this control's own value must also be at the press
        // point now. When y goes to 1, a stick's "up" reports the press while "down", which reads
        // 0, does not.
        for (const InputControl* src : sources_)
            if (src->wasPressedThisFrame()) return isPressed();
        return false;
    }
    const InputSystem* s = device_->system();
    // The zero test keeps a control that was never stamped from reporting a press while the update
    // count is itself 0.
    return s && pressedUpdate_ != 0 && pressedUpdate_ == s->updateCount();
}

bool InputControl::wasReleasedThisFrame() const {
    if (derive_) {
        for (const InputControl* src : sources_)
            if (src->wasReleasedThisFrame()) return !isPressed();
        return false;
    }
    const InputSystem* s = device_->system();
    return s && releasedUpdate_ != 0 && releasedUpdate_ == s->updateCount();
}

void InputControl::CollectSources(std::vector<InputControl*>& out) const {
    if (isLeaf()) {
        out.push_back(const_cast<InputControl*>(this));
    } else if (derive_) {
        for (InputControl* s : sources_) s->CollectSources(out);
    } else {
        // Only x and y count, so a stick's "up" or "left" does not add the same axis again. For a
        // d-pad, x and y are derived and lead on to the four buttons.
        for (InputControl* c : children_)
            if (c->name_ == "x" || c->name_ == "y") c->CollectSources(out);
    }
}

}  // namespace engine
