#pragma once
// A control scheme: a binding group and the devices it needs ("<AndroidGamepad>", required).
#include <string>
#include <vector>

namespace engine {

class InputDevice;

struct InputControlScheme {
    struct DeviceRequirement {
        std::string controlPath;  // "<Gamepad>", "<Keyboard>"
        bool isOptional = false;
        bool isOR = false;  // an alternative to the requirement before it
    };

    std::string name;
    std::string bindingGroup;
    std::vector<DeviceRequirement> deviceRequirements;

    // Whether `devices` meet every required device (one of each run of alternatives).
    bool SupportsDevices(const std::vector<InputDevice*>& devices) const;
};

}  // namespace engine
