/*
 * Creates the touch device's three controls, registers each one and its x and y parts under a
 * second path, and looks up a touch by finger id.
 */
#include "platform/input/touchscreen.h"

namespace engine {

Touchscreen::Touchscreen() : InputDevice("Touchscreen", {"Touchscreen", "Pointer"}) {
    position_ = &AddVector2("position");
    delta_ = &AddVector2("delta");
    press_ = &AddButton("press");
    AddAlias("primaryTouch/position", *position_);
    AddAlias("primaryTouch/position/x", *position_->child("x"));
    AddAlias("primaryTouch/position/y", *position_->child("y"));
    AddAlias("primaryTouch/delta", *delta_);
    AddAlias("primaryTouch/delta/x", *delta_->child("x"));
    AddAlias("primaryTouch/delta/y", *delta_->child("y"));
    AddAlias("primaryTouch/press", *press_);
}

const TouchState* Touchscreen::Find(int fingerId) const {
    for (const TouchState& t : touches_)
        if (t.fingerId == fingerId) return &t;
    // The returned pointer goes into touches_ itself, so do not keep it across changes to that
    // vector.
    return nullptr;
}

}  // namespace engine
