/*
 * Turns binding text into a layout or device name plus a control, and checks such text against
 * sample devices. ParseControlPath looks only at the syntax; ValidateControlPath parses first,
 * then looks the control up on the prototypes its layout stands for. MatchesDevice and Resolve
 * apply a parsed path to a given device. The prototypes are built once, on the first lookup that
 * needs them, and are only read afterwards.
 */
#include "platform/input/control_path.h"

#include <fmt/format.h>

#include "platform/input/gamepad.h"
#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"
#include "platform/input/name_and_parameters.h"
#include "platform/input/touchscreen.h"

namespace engine {

namespace {

struct Prototypes {
    Keyboard keyboard;
    Mouse mouse;
    Touchscreen touchscreen;
    Gamepad gamepad;
};

const Prototypes& Proto() {
    static const Prototypes p;
    return p;
}

// The devices a layout can stand for, to check that a control exists.
std::vector<const InputDevice*> DevicesOfLayout(std::string_view layout) {
    const Prototypes& p = Proto();
    if (EqualsIgnoreCase(layout, "Keyboard")) return {&p.keyboard};
    if (EqualsIgnoreCase(layout, "Mouse")) return {&p.mouse};
    if (EqualsIgnoreCase(layout, "Touchscreen")) return {&p.touchscreen};
    // A pointer path can mean either device, and ValidateControlPath accepts a control that just
    // one of them has.
    if (EqualsIgnoreCase(layout, "Pointer")) return {&p.mouse, &p.touchscreen};
    for (const char* pad : {"Gamepad", "AndroidGamepad", "XInputController", "DualShockGamepad"})
        if (EqualsIgnoreCase(layout, pad)) return {&p.gamepad};
    return {};
}

}  // namespace

bool ControlPath::MatchesDevice(const InputDevice& device) const {
    // The layout decides whenever it is set; the device name is compared only for a path of the
    // "/Name" form.
    if (!layout.empty()) return device.IsLayout(layout);
    return EqualsIgnoreCase(device.name(), deviceName);
}

InputControl* ControlPath::Resolve(const InputDevice& device) const {
    if (!MatchesDevice(device) || control.empty()) return nullptr;
    return device.GetControl(control);
}

std::optional<ControlPath> ParseControlPath(std::string_view text, std::string* error) {
    ControlPath out;
    std::string_view rest = text;
    if (rest.starts_with('<')) {
        const size_t close = rest.find('>');
        // The '<' is at index 0, so a '>' at index 1 means "<>": an empty layout is refused like a
        // missing bracket.
        if (close == std::string_view::npos || close == 1) {
            if (error) *error = fmt::format("control path '{}' has no closed <Layout>", text);
            return std::nullopt;
        }
        out.layout = std::string(rest.substr(1, close - 1));
        rest.remove_prefix(close + 1);
    } else if (rest.starts_with('/')) {
        rest.remove_prefix(1);
        const size_t slash = rest.find('/');
        out.deviceName = std::string(rest.substr(0, slash));
        // The slash stays in the rest, so both forms meet the same check below:
        // "/Mouse/leftButton" leaves "/leftButton", while "/Mouse" leaves nothing and names just
        // the device.
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
        if (out.deviceName.empty()) {
            if (error) *error = fmt::format("control path '{}' names no device", text);
            return std::nullopt;
        }
    } else {
        if (error)
            *error = fmt::format("control path '{}' must start with <Layout> or /Device", text);
        return std::nullopt;
    }
    if (!rest.empty()) {
        // Refuses text stuck to the bracket, as in "<Gamepad>leftStick", and a lone slash, as in
        // "<Gamepad>/".
        if (!rest.starts_with('/') || rest.size() == 1) {
            if (error)
                *error = fmt::format("control path '{}' has no control after the device", text);
            return std::nullopt;
        }
        out.control = std::string(rest.substr(1));
    }
    return out;
}

bool IsKnownLayout(std::string_view layout) {
    return !DevicesOfLayout(layout).empty();
}

bool ValidateControlPath(std::string_view text, std::string* error) {
    auto path = ParseControlPath(text, error);
    if (!path) return false;
    if (path->layout.empty()) return true;  // a device by name may come and go
    const auto devices = DevicesOfLayout(path->layout);
    if (devices.empty()) {
        if (error)
            *error =
                fmt::format("unknown device layout '{}' in control path '{}'", path->layout, text);
        return false;
    }
    if (path->control.empty()) return true;
    for (const InputDevice* d : devices)
        if (d->GetControl(path->control)) return true;
    if (error)
        *error = fmt::format("unknown control '{}' on <{}> in control path '{}'", path->control,
                             path->layout, text);
    return false;
}

}  // namespace engine
