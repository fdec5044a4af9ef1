/*
 * Builds the keyboard as one button control per entry of a fixed name table, plus side-independent
 * modifiers derived from the left and right keys. The same names serve as control names on the
 * device and as the names key() resolves for host events, after it has translated a few aliases.
 */
#include "platform/input/keyboard.h"

#include "platform/input/name_and_parameters.h"

namespace engine {

const std::vector<std::string>& Keyboard::KeyNames() {
    // Built once, on the first call, and shared by every keyboard; C++ makes this initialization
    // thread-safe.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (char c = 'a'; c <= 'z'; ++c) n.emplace_back(1, c);
        for (char c = '0'; c <= '9'; ++c) n.emplace_back(1, c);
        for (const char* k : {"space",          "enter",       "tab",
                              "backquote",      "quote",       "semicolon",
                              "comma",          "period",      "slash",
                              "backslash",      "leftBracket", "rightBracket",
                              "minus",          "equals",      "leftShift",
                              "rightShift",     "leftAlt",     "rightAlt",
                              "leftCtrl",       "rightCtrl",   "leftMeta",
                              "rightMeta",      "contextMenu", "escape",
                              "leftArrow",      "rightArrow",  "upArrow",
                              "downArrow",      "backspace",   "pageDown",
                              "pageUp",         "home",        "end",
                              "insert",         "delete",      "capsLock",
                              "numLock",        "printScreen", "scrollLock",
                              "pause",          "numpadEnter", "numpadDivide",
                              "numpadMultiply", "numpadPlus",  "numpadMinus",
                              "numpadPeriod",   "numpadEquals"})
            n.emplace_back(k);
        // Digits on the pad run from numpad0 to numpad9, while the function keys start at f1 and
        // end at f12.
        for (int i = 0; i <= 9; ++i) n.push_back("numpad" + std::to_string(i));
        for (int i = 1; i <= 12; ++i) n.push_back("f" + std::to_string(i));
        return n;
    }();
    return names;
}

Keyboard::Keyboard() : InputDevice("Keyboard", {"Keyboard"}) {
    for (const std::string& k : KeyNames()) AddButton(k);
    // The derived buttons look up their parts by name, so they have to come after the loop that
    // adds the keys.
    AddDerivedButton("shift", {GetControl("leftShift"), GetControl("rightShift")});
    AddDerivedButton("ctrl", {GetControl("leftCtrl"), GetControl("rightCtrl")});
    AddDerivedButton("alt", {GetControl("leftAlt"), GetControl("rightAlt")});
}

// "digit5" becomes "5" and "return" becomes "enter"; other names are looked up as given. Callers
// have to handle null, as ProcessEvent does for an unknown key.
InputControl* Keyboard::key(std::string_view name) const {
    if (name.size() == 6 && name.substr(0, 5) == "digit") return GetControl(name.substr(5));
    if (EqualsIgnoreCase(name, "return")) return GetControl("enter");
    return GetControl(name);
}

}  // namespace engine
