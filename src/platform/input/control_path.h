#pragma once
// Control paths as bindings write them: "<Keyboard>/w", "<Gamepad>/leftStick", "<Mouse>/scroll/y",
// "<Pointer>/delta", or a device by name "/Mouse/leftButton". "<Layout>" alone names a device.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class InputControl;
class InputDevice;

struct ControlPath {
    std::string layout;      // from "<Layout>"; empty when the device is named
    std::string deviceName;  // from "/Name/..."
    std::string control;     // "leftStick/x"; empty for a device requirement

    bool MatchesDevice(const InputDevice& device) const;
    // The control on that device, or null.
    InputControl* Resolve(const InputDevice& device) const;
};

// Null with `error` set when the text is not a control path.
std::optional<ControlPath> ParseControlPath(std::string_view text, std::string* error);

// Whether a device layout exists in the engine's vocabulary.
bool IsKnownLayout(std::string_view layout);
// Checks the layout and that the control exists on such a device; `error` says what is wrong.
bool ValidateControlPath(std::string_view text, std::string* error);

}  // namespace engine
