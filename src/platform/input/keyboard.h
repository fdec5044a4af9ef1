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
    // A key by name (see above); also accepts "digit9" for "9". Null when unknown.
    InputControl* key(std::string_view name) const;
};

}  // namespace engine
