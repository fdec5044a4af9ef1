#pragma once
// The mouse: "position" and "delta" in pixels (origin bottom-left, y up), "scroll" in wheel
// steps (y up = away from the user), and its buttons. It is also a "Pointer", whose "press" is
// the left button.
#include "platform/input/input_device.h"

namespace engine {

class Mouse final : public InputDevice {
public:
    Mouse();
    InputControl& position() const { return *position_; }
    InputControl& delta() const { return *delta_; }
    InputControl& scroll() const { return *scroll_; }
    InputControl& leftButton() const { return *left_; }
    InputControl& rightButton() const { return *right_; }
    InputControl& middleButton() const { return *middle_; }
    // "leftButton", "rightButton", "middleButton", "forwardButton", "backButton".
    InputControl* button(std::string_view name) const { return GetControl(name); }

private:
    InputControl* position_;
    InputControl* delta_;
    InputControl* scroll_;
    InputControl* left_;
    InputControl* right_;
    InputControl* middle_;
};

}  // namespace engine
