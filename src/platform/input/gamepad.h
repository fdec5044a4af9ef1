#pragma once
// A gamepad: face buttons by compass ("buttonSouth" ...), shoulders, analogue triggers,
// "start" and "select", stick presses, the d-pad and two sticks (y up).
#include "platform/input/input_device.h"

namespace engine {

class Gamepad final : public InputDevice {
public:
    // `layouts` lets a platform name a more specific pad ({"AndroidGamepad", "Gamepad"}).
    explicit Gamepad(std::string name = "Gamepad", std::vector<std::string> layouts = {"Gamepad"});
    InputControl& leftStick() const { return *leftStick_; }
    InputControl& rightStick() const { return *rightStick_; }
    InputControl& dpad() const { return *dpad_; }
    InputControl* button(std::string_view name) const { return GetControl(name); }

    // The control an event names: "leftStickX" is "leftStick/x", "dpadUp" is "dpad/up".
    InputControl* EventControl(std::string_view eventName) const;

private:
    InputControl* leftStick_;
    InputControl* rightStick_;
    InputControl* dpad_;
};

}  // namespace engine
