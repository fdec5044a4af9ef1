/*
 * Turns tables of named axes and legacy key names into values read from the keyboard, mouse and
 * gamepads. Update works out a target for each definition and stores it, eased for button axes, in
 * a list that runs parallel to the definitions. Smoothed reads use that list, so they need Update
 * once per frame; raw reads and Button query the devices directly and skip it. Key names pass
 * through one lookup that yields the matching controls. Entries sharing a name are merged at read
 * time: the value farthest from 0 wins, and a button counts if one entry does.
 */
#include "platform/input/legacy_axes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

#include "platform/input/gamepad.h"
#include "platform/input/input_system.h"
#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"
#include "platform/input/name_and_parameters.h"

namespace engine {

namespace {

InputAxisDefinition Keys(std::string name, std::string neg, std::string pos, std::string altNeg,
                         std::string altPos, float gravity = 3.0f, float sensitivity = 3.0f) {
    InputAxisDefinition d;
    d.name = std::move(name);
    d.negativeButton = std::move(neg);
    d.positiveButton = std::move(pos);
    d.altNegativeButton = std::move(altNeg);
    d.altPositiveButton = std::move(altPos);
    d.gravity = gravity;
    d.sensitivity = sensitivity;
    return d;
}

InputAxisDefinition Button(std::string name, std::string pos, std::string altPos = {}) {
    // Buttons jump to 1 and back at once.
    return Keys(std::move(name), {}, std::move(pos), {}, std::move(altPos), 1000.0f, 1000.0f);
}

// An analog axis read as it is: no gravity, no snapping.
InputAxisDefinition Analog(std::string name, InputAxisType type, std::string axis, float dead,
                           float sensitivity) {
    InputAxisDefinition d;
    d.name = std::move(name);
    d.type = type;
    d.axis = std::move(axis);
    d.gravity = 0.0f;
    d.dead = dead;
    d.sensitivity = sensitivity;
    d.snap = false;
    return d;
}

// A dead zone of 0 keeps the smallest motion, and the factor 0.1 turns a 20-pixel move into 2.0;
// movement is not clamped.
InputAxisDefinition Movement(std::string name, std::string axis) {
    return Analog(std::move(name), InputAxisType::MouseMovement, std::move(axis), 0.0f, 0.1f);
}

InputAxisDefinition Stick(std::string name, std::string control) {
    return Analog(std::move(name), InputAxisType::JoystickAxis, std::move(control), 0.19f, 1.0f);
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Legacy names that differ from the control names.
const char* KeyAlias(std::string_view name) {
    static const std::pair<const char*, const char*> kAliases[] = {
        {"left", "leftArrow"},
        {"right", "rightArrow"},
        {"up", "upArrow"},
        {"down", "downArrow"},
        {"left shift", "leftShift"},
        {"right shift", "rightShift"},
        {"left ctrl", "leftCtrl"},
        {"right ctrl", "rightCtrl"},
        {"left alt", "leftAlt"},
        {"right alt", "rightAlt"},
        {"left cmd", "leftMeta"},
        {"right cmd", "rightMeta"},
        {"left windows", "leftMeta"},
        {"right windows", "rightMeta"},
        {"return", "enter"},
        {"page up", "pageUp"},
        {"page down", "pageDown"},
        {"caps lock", "capsLock"},
        {"numlock", "numLock"},
        {"scroll lock", "scrollLock"},
        {"[+]", "numpadPlus"},
        {"[-]", "numpadMinus"},
        {"[*]", "numpadMultiply"},
        {"[/]", "numpadDivide"},
        {"[.]", "numpadPeriod"},
        {"enter", "numpadEnter"},
        {"`", "backquote"},
        {"'", "quote"},
        {";", "semicolon"},
        {",", "comma"},
        {".", "period"},
        {"/", "slash"},
        {"\\", "backslash"},
        {"[", "leftBracket"},
        {"]", "rightBracket"},
        {"-", "minus"},
        {"=", "equals"},
    };
    for (const auto& [legacy, control] : kAliases)
        if (name == legacy) return control;
    // Null tells the caller that the name has no alias and may already be a control name, such as
    // "a" or "space".
    return nullptr;
}

// "joystick button 3" or "joystick 1 button 3": the gamepad button of that number.
const char* JoystickButton(int n) {
    static const char* kButtons[] = {
        "buttonSouth",   "buttonEast", "buttonWest", "buttonNorth",    "leftShoulder",
        "rightShoulder", "select",     "start",      "leftStickPress", "rightStickPress"};
    return n >= 0 && n < int(std::size(kButtons)) ? kButtons[n] : nullptr;
}

// Reads the digits after the last space, so "joystick 1 button 3" gives 3 and the joystick's own
// number is ignored. A name without a space, or with no number there, returns false.
bool ParseTrailingNumber(std::string_view s, int& out) {
    const size_t space = s.rfind(' ');
    if (space == std::string_view::npos) return false;
    const std::string_view digits = s.substr(space + 1);
    return std::from_chars(digits.data(), digits.data() + digits.size(), out).ec == std::errc();
}

}  // namespace

std::vector<InputAxisDefinition> InputAxisDefinition::Defaults() {
    std::vector<InputAxisDefinition> d;
    d.push_back(Keys("Horizontal", "left", "right", "a", "d"));
    d.push_back(Keys("Vertical", "down", "up", "s", "w"));
    d.push_back(Button("Fire1", "left ctrl", "mouse 0"));
    d.push_back(Button("Fire2", "left alt", "mouse 1"));
    d.push_back(Button("Fire3", "left shift", "mouse 2"));
    d.push_back(Button("Jump", "space"));
    d.push_back(Movement("Mouse X", "x"));
    d.push_back(Movement("Mouse Y", "y"));
    d.push_back(Movement("Mouse ScrollWheel", "scroll"));
    d.push_back(Stick("Horizontal", "leftStick/x"));
    d.push_back(Stick("Vertical", "leftStick/y"));
    d.push_back(Button("Fire1", "joystick button 0"));
    d.push_back(Button("Fire2", "joystick button 1"));
    d.push_back(Button("Fire3", "joystick button 2"));
    d.push_back(Button("Jump", "joystick button 3"));
    d.push_back(Button("Submit", "return", "joystick button 0"));
    d.push_back(Button("Submit", "enter", "space"));
    d.push_back(Button("Cancel", "escape", "joystick button 1"));
    d.push_back(Keys("Elevation", "q", "e", "page down", "page up"));
    return d;
}

// Tries the name as a mouse button, a gamepad button, a bracketed keypad digit, then a key. A
// number out of range, as in "mouse 9", drops to the unknown case at the end.
void LegacyKeyControls(const InputSystem& system, std::string_view name,
                       std::vector<InputControl*>& out, bool* known) {
    out.clear();
    if (known) *known = true;
    // Lowered on the stack: every axis looks up its keys each frame.
    std::array<char, 32> buffer{};
    std::string spill;
    std::string_view n;
    // Names up to 32 characters need no heap memory. The view `n` points into `buffer` or `spill`,
    // so both must live until the function ends.
    if (name.size() <= buffer.size()) {
        for (size_t i = 0; i < name.size(); ++i)
            buffer[i] = char(std::tolower(static_cast<unsigned char>(name[i])));
        n = std::string_view(buffer.data(), name.size());
    } else {
        spill = Lower(name);
        n = spill;
    }
    int number = 0;
    if (n.starts_with("mouse ") && ParseTrailingNumber(n, number)) {
        static const char* kMouse[] = {"leftButton", "rightButton", "middleButton", "backButton",
                                       "forwardButton"};
        if (number >= 0 && number < int(std::size(kMouse))) {
            out.push_back(system.mouse().button(kMouse[number]));
            return;
        }
    } else if (n.starts_with("joystick") && n.find("button") != std::string::npos &&
               ParseTrailingNumber(n, number)) {
        if (const char* b = JoystickButton(number)) {
            // With an empty gamepad list `out` stays empty yet the name counts as known, so Held
            // doesn't log it as a wrong name.
            for (Gamepad* g : system.gamepads()) out.push_back(g->button(b));
            return;
        }
    } else if (n.size() == 3 && n.front() == '[' && n.back() == ']' &&
               std::isdigit(static_cast<unsigned char>(n[1]))) {
        out.push_back(system.keyboard().key(std::string("numpad") + n[1]));
        return;
    } else {
        // "enter" means the keypad key in the legacy names, "return" the main one.
        const char* alias = KeyAlias(n);
        // Without an alias the name is passed as written, not lowered, because control names such
        // as "leftShift" have capitals.
        if (InputControl* k =
                system.keyboard().key(alias ? std::string_view(alias) : std::string_view(name))) {
            out.push_back(k);
            return;
        }
    }
    if (known) *known = false;
}

LegacyAxes::LegacyAxes() {
    SetDefinitions(InputAxisDefinition::Defaults());
}

void LegacyAxes::SetDefinitions(std::vector<InputAxisDefinition> definitions) {
    definitions_ = std::move(definitions);
    // Values match definitions by index, so both lists must change together; a new table starts
    // every axis at 0.
    values_.assign(definitions_.size(), 0.0f);
}

void LegacyAxes::Add(InputAxisDefinition definition) {
    definitions_.push_back(std::move(definition));
    values_.push_back(0.0f);
}

void LegacyAxes::Remove(std::string_view name) {
    // Walks backwards so an erase doesn't shift entries still to be visited, and goes on after a
    // match because several entries may share the name.
    for (size_t i = definitions_.size(); i-- > 0;) {
        if (definitions_[i].name == name) {
            definitions_.erase(definitions_.begin() + std::ptrdiff_t(i));
            values_.erase(values_.begin() + std::ptrdiff_t(i));
        }
    }
}

void LegacyAxes::Reset() {
    std::fill(values_.begin(), values_.end(), 0.0f);
}

namespace {
// The controls of the key being looked at, kept to reuse their memory.
std::vector<InputControl*>& KeyControls() {
    // One list per thread, overwritten by each lookup: a caller must finish with the controls
    // before it looks up another key.
    thread_local std::vector<InputControl*> controls;
    return controls;
}

// An empty name means an unused slot and is not reported. Unknown names yield no controls, so they
// pass the loop and reach the log.
bool Held(const InputSystem& system, const std::string& key) {
    if (key.empty()) return false;
    bool known = true;
    std::vector<InputControl*>& controls = KeyControls();
    LegacyKeyControls(system, key, controls, &known);
    for (InputControl* c : controls)
        if (c && c->isPressed()) return true;
    if (!known) system.LogOnce(true, "legacy:" + key, "Input key named " + key + " is unknown.");
    return false;
}

// Passes no `known` flag, so an unknown name gives false without a log entry. `test` must not look
// up keys itself, since the list being walked is shared.
template <class F>
bool AnyControl(const InputSystem& system, const std::string& key, F&& test) {
    if (key.empty()) return false;
    std::vector<InputControl*>& controls = KeyControls();
    LegacyKeyControls(system, key, controls, nullptr);
    for (InputControl* c : controls)
        if (c && test(*c)) return true;
    return false;
}
}  // namespace

float LegacyAxes::Target(const InputSystem& system, const InputAxisDefinition& d) const {
    float v = 0.0f;
    switch (d.type) {
        case InputAxisType::KeyOrMouseButton: {
            const bool pos = Held(system, d.positiveButton) || Held(system, d.altPositiveButton);
            const bool neg = Held(system, d.negativeButton) || Held(system, d.altNegativeButton);
            // Opposite buttons held together cancel to 0, so the axis then falls back by gravity
            // as if released.
            v = (pos ? 1.0f : 0.0f) - (neg ? 1.0f : 0.0f);
            break;
        }
        case InputAxisType::MouseMovement: {
            const Mouse& m = system.mouse();
            Vector2 delta = m.delta().ReadVector2();
            if (d.axis == "scroll")
                v = m.scroll().ReadVector2().y;
            else
                v = d.axis == "y" ? delta.y : delta.x;
            v *= d.sensitivity;
            break;
        }
        case InputAxisType::JoystickAxis: {
            for (Gamepad* g : system.gamepads()) {
                if (InputControl* c = g->GetControl(d.axis)) {
                    const float raw = c->ReadFloat();
                    // Keeps the strongest deflection among the gamepads, with its sign: 0.3 and
                    // -0.7 give -0.7. On a tie the earlier gamepad stays.
                    if (std::fabs(raw) > std::fabs(v)) v = raw;
                }
            }
            // The dead zone cuts without rescaling and comes before sensitivity: with 0.19 and a
            // sensitivity of 1, a reading of 0.15 gives 0 and 0.25 stays 0.25.
            if (std::fabs(v) < d.dead) v = 0.0f;
            v = Mathf::Clamp(v * d.sensitivity, -1.0f, 1.0f);
            break;
        }
    }
    return d.invert ? -v : v;
}

// Button axes move by rate times `dt`: with sensitivity 3 and 0.1 s frames a press reads 0.3, 0.6,
// 0.9, then 1. A second call in the same frame would add an extra step.
void LegacyAxes::Update(const InputSystem& system, float dt) {
    for (size_t i = 0; i < definitions_.size(); ++i) {
        const InputAxisDefinition& d = definitions_[i];
        const float target = Target(system, d);
        float& v = values_[i];
        if (d.type != InputAxisType::KeyOrMouseButton) {
            v = target;
            continue;
        }
        // Going from 0.9 to the opposite side, a snap restarts at 0, so the first 0.1 s step at
        // sensitivity 3 gives -0.3 rather than 0.6.
        if (d.snap && target != 0.0f && v != 0.0f && (target > 0.0f) != (v > 0.0f)) v = 0.0f;
        v = target != 0.0f ? Mathf::MoveTowards(v, target, d.sensitivity * dt)
                           : Mathf::MoveTowards(v, 0.0f, d.gravity * dt);
    }
}

std::optional<float> LegacyAxes::Value(const InputSystem& system, std::string_view name,
                                       bool raw) const {
    std::optional<float> out;
    for (size_t i = 0; i < definitions_.size(); ++i) {
        const InputAxisDefinition& d = definitions_[i];
        if (d.name != name) continue;
        // A raw read recomputes the target, so keys give -1, 0 or 1 with no easing, and the
        // dead-zone test below is skipped.
        float v = raw ? Target(system, d) : values_[i];
        if (!raw && std::fabs(v) < d.dead) v = 0.0f;
        // The comparison ignores sign: a key value of 0.3 and a stick at -0.8 give -0.8. Equal
        // sizes keep the earlier entry.
        if (!out || std::fabs(v) > std::fabs(*out)) out = v;
    }
    return out;
}

std::optional<bool> LegacyAxes::Button(const InputSystem& system, std::string_view name,
                                       Edge edge) const {
    std::optional<bool> out;
    for (const InputAxisDefinition& d : definitions_) {
        if (d.name != name) continue;
        // A matching name turns "nothing" into false, so callers can tell an unpressed button from
        // an undefined one.
        if (!out) out = false;
        // Negative buttons don't count here: with the default table, holding "left" leaves
        // "Horizontal" false.
        for (const std::string* key : {&d.positiveButton, &d.altPositiveButton}) {
            const bool hit = AnyControl(system, *key, [&](const InputControl& c) {
                switch (edge) {
                    case Edge::Held:
                        return c.isPressed();
                    case Edge::Down:
                        return c.wasPressedThisFrame();
                    case Edge::Up:
                        return c.wasReleasedThisFrame();
                }
                return false;
            });
            if (hit) out = true;
        }
    }
    return out;
}

}  // namespace engine
