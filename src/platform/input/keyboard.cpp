/*
 * Builds a keyboard device from one fixed list of key names, and turns those names into the text
 * on a key cap. The constructor makes a button for each listed name, then joins left and right
 * modifiers into derived buttons. The membership test reads the same list plus the derived names,
 * so it needs no keyboard to exist. Display names pass that test first, while key lookup only
 * rewrites two alternative spellings and then asks the device.
 */
#include "platform/input/keyboard.h"

#include <algorithm>
#include <cctype>

#include "platform/input/name_and_parameters.h"

namespace engine {

namespace {

// The keys whose written name is not the control's name with a capital.
struct WrittenName {
    // Both views point at string literals, which live as long as the program, so the table owns no
    // memory.
    std::string_view control;
    std::string_view written;
};

// clang-format off
constexpr WrittenName kWrittenNames[] = {
    {"backquote", "`"},            {"quote", "'"},               {"semicolon", ";"},
    {"comma", ","},                {"period", "."},              {"slash", "/"},
    {"backslash", "\\"},          {"leftBracket", "["},         {"rightBracket", "]"},
    {"minus", "-"},                {"equals", "="},              {"leftShift", "Shift"},
    {"rightShift", "Right Shift"}, {"leftAlt", "Alt"},           {"rightAlt", "Right Alt"},
    {"leftCtrl", "Ctrl"},          {"rightCtrl", "Right Ctrl"},  {"leftMeta", "Super"},
    {"rightMeta", "Right Super"},  {"contextMenu", "Menu"},      {"escape", "Esc"},
    {"leftArrow", "Left"},         {"rightArrow", "Right"},      {"upArrow", "Up"},
    {"downArrow", "Down"},         {"pageDown", "Page Down"},    {"pageUp", "Page Up"},
    {"capsLock", "Caps Lock"},     {"numLock", "Num Lock"},      {"printScreen", "Print Screen"},
    {"scrollLock", "Scroll Lock"}, {"numpadEnter", "Num Enter"}, {"numpadDivide", "Num /"},
    {"numpadMultiply", "Num *"},   {"numpadPlus", "Num +"},      {"numpadMinus", "Num -"},
    {"numpadPeriod", "Num ."},     {"numpadEquals", "Num ="},
};
// clang-format on

constexpr std::string_view kDerived[] = {"shift", "ctrl", "alt"};

}  // namespace

// Built once, on the first call, and shared by all callers, so the returned reference and views
// into its strings stay good afterwards.
const std::vector<std::string>& Keyboard::KeyNames() {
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
        // The numeric pad counts from 0 ("numpad0" to "numpad9") but the function keys from 1
        // ("f1" to "f12").
        for (int i = 0; i <= 9; ++i) n.push_back("numpad" + std::to_string(i));
        for (int i = 1; i <= 12; ++i) n.push_back("f" + std::to_string(i));
        return n;
    }();
    return names;
}

Keyboard::Keyboard() : InputDevice("Keyboard", {"Keyboard"}) {
    for (const std::string& k : KeyNames()) AddButton(k);
    // The derived buttons take pointers to their two sides, so they must come after the loop that
    // makes "leftShift" and the rest.
    AddDerivedButton("shift", {GetControl("leftShift"), GetControl("rightShift")});
    AddDerivedButton("ctrl", {GetControl("leftCtrl"), GetControl("rightCtrl")});
    AddDerivedButton("alt", {GetControl("leftAlt"), GetControl("rightAlt")});
}

bool Keyboard::HasControl(std::string_view name) {
    const auto& keys = KeyNames();
    return std::find(keys.begin(), keys.end(), name) != keys.end() ||
           std::find(std::begin(kDerived), std::end(kDerived), name) != std::end(kDerived);
}

std::string Keyboard::DisplayName(std::string_view name) {
    // Besides passing unknown names through, this stops an empty name, which would leave no first
    // character to capitalise below.
    if (!HasControl(name)) return std::string(name);
    // The table goes before the general rules because it overrides them: "numpadPlus" gives "Num
    // +" here, where the prefix rule would give "Num Plus". What the table lacks falls through, so
    // "numpad7" becomes "Num 7" and "f5" becomes "F5".
    for (const WrittenName& w : kWrittenNames)
        if (w.control == name) return std::string(w.written);
    constexpr std::string_view kNumpad = "numpad";
    if (name.substr(0, kNumpad.size()) == kNumpad)
        return "Num " + std::string(name.substr(kNumpad.size()));
    std::string written(name);
    written[0] = char(std::toupper(static_cast<unsigned char>(written[0])));
    return written;
}

InputControl* Keyboard::key(std::string_view name) const {
    // "digit9" has six characters, and dropping the first five leaves "9", the name the button was
    // made with.
    if (name.size() == 6 && name.substr(0, 5) == "digit") return GetControl(name.substr(5));
    if (EqualsIgnoreCase(name, "return")) return GetControl("enter");
    return GetControl(name);
}

}  // namespace engine
