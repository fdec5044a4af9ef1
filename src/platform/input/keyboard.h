#pragma once
// The keyboard: one button per key, named as control paths write them ("w", "space",
// "leftShift", "9", "upArrow", "f1"), plus "shift", "ctrl" and "alt" for either side.
#include "platform/input/input_device.h"

namespace engine {

class Keyboard final : public InputDevice {
public:
    Keyboard();
    // Every key's control name, in a fixed order.
    static const std::vector<std::string>& KeyNames();
    // Whether a keyboard has a control of this name: a key of KeyNames, or "shift", "ctrl" or
    // "alt".
    static bool HasControl(std::string_view name);
    // A control's name as a person writes it on a key cap or in a manual: "F", "Space", "Shift"
    // (the left one; "Right Shift"), "Up", "F5", "Num 7". A name the keyboard does not have comes
    // back as it is.
    static std::string DisplayName(std::string_view name);
    // A key by name (see above); also accepts "digit9" for "9". Null when unknown.
    InputControl* key(std::string_view name) const;
};

}  // namespace engine
