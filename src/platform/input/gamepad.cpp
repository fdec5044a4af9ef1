/*
 * Builds the pad's controls in the constructor and maps the names used by events onto them. The
 * buttons must be added before the aliases, which dereference the result of looking them up by
 * name.
 */
#include "platform/input/gamepad.h"

#include "platform/input/name_and_parameters.h"

namespace engine {

Gamepad::Gamepad(std::string name, std::vector<std::string> layouts)
    : InputDevice(std::move(name), std::move(layouts)) {
    for (const char* b :
         {"buttonSouth", "buttonEast", "buttonWest", "buttonNorth", "leftShoulder", "rightShoulder",
          "leftTrigger", "rightTrigger", "start", "select", "leftStickPress", "rightStickPress"})
        AddButton(b);
    dpad_ = &AddDpad("dpad");
    leftStick_ = &AddStick("leftStick");
    rightStick_ = &AddStick("rightStick");
    // Common aliases of the face buttons.
    AddAlias("a", *GetControl("buttonSouth"));
    AddAlias("b", *GetControl("buttonEast"));
    AddAlias("x", *GetControl("buttonWest"));
    AddAlias("y", *GetControl("buttonNorth"));
    // More names for the same four controls, so "cross" and "a" both lead to buttonSouth and share
    // its state.
    AddAlias("cross", *GetControl("buttonSouth"));
    AddAlias("circle", *GetControl("buttonEast"));
    AddAlias("square", *GetControl("buttonWest"));
    AddAlias("triangle", *GetControl("buttonNorth"));
}

InputControl* Gamepad::EventControl(std::string_view n) const {
    struct Alias {
        const char* event;
        const char* control;
    };
    static const Alias kAliases[] = {
        {"leftStickX", "leftStick/x"},   {"leftStickY", "leftStick/y"},
        {"rightStickX", "rightStick/x"}, {"rightStickY", "rightStick/y"},
        {"dpadUp", "dpad/up"},           {"dpadDown", "dpad/down"},
        {"dpadLeft", "dpad/left"},       {"dpadRight", "dpad/right"},
    };
    // The table covers just the flat stick and d-pad names, matched without regard to case;
    // others, such as "leftTrigger", fall through to the plain lookup below.
    for (const Alias& a : kAliases)
        if (EqualsIgnoreCase(n, a.event)) return GetControl(a.control);
    return GetControl(n);
}

}  // namespace engine
