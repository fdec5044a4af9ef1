/*
 * Answers polled input queries from the current InputSystem, which holds the state between calls.
 * Axes and named buttons merge a device value with a virtual one, key names resolve to controls
 * that are tested one by one, and mouse queries can fall back to the first touch. Unknown names
 * are reported through LogOnce and read as zero or false, so polling them each frame does not
 * flood the log.
 */
#include "platform/input/input.h"

#include "platform/core/log.h"
#include "platform/input/input_control.h"
#include "platform/input/input_system.h"
#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"

namespace engine {

namespace {

InputSystem& Sys() {
    return InputSystem::current();
}

// Both sources are optional: the name counts as missing only when neither knows it, and otherwise
// the absent one adds 0. The sum is not clamped here, so a device at 1 and a virtual axis at 1
// give 2.
float AxisValue(std::string_view name, bool raw) {
    InputSystem& s = Sys();
    const auto device = s.axes().Value(s, name, raw);
    const auto virt = s.virtualInput().Axis(name);
    if (!device && !virt) {
        s.LogOnce(true, "axis:" + std::string(name),
                  "Input Axis " + std::string(name) + " is not setup.");
        return 0.0f;
    }
    return device.value_or(0.0f) + virt.value_or(0.0f);
}

bool ButtonState(std::string_view name, LegacyAxes::Edge edge) {
    InputSystem& s = Sys();
    const auto device = s.axes().Button(s, name, edge);
    std::optional<bool> virt;
    // Down and Up hold for a particular update, so the virtual side needs the current count to
    // judge them; Held is a plain state and needs none.
    switch (edge) {
        case LegacyAxes::Edge::Held:
            virt = s.virtualInput().Button(name);
            break;
        case LegacyAxes::Edge::Down:
            virt = s.virtualInput().ButtonDown(name, s.updateCount());
            break;
        case LegacyAxes::Edge::Up:
            virt = s.virtualInput().ButtonUp(name, s.updateCount());
            break;
    }
    if (!device && !virt) {
        s.LogOnce(true, "button:" + std::string(name),
                  "Input Button " + std::string(name) + " is not setup.");
        return false;
    }
    // Each source is judged on its own before the two are joined, so a virtual press can read as
    // Down while the device button is already held.
    return device.value_or(false) || virt.value_or(false);
}

// A key name may stand for several controls, and one that passes the test is enough. With two of
// them, GetKeyUp is true when one is released even if the other is still down.
template <class F>
bool KeyState(std::string_view key, F&& test) {
    InputSystem& s = Sys();
    bool known = true;
    std::vector<InputControl*> controls;
    LegacyKeyControls(s, key, controls, &known);
    if (!known) {
        s.LogOnce(true, "legacy:" + std::string(key),
                  "Input Key named: " + std::string(key) + " is unknown");
        return false;
    }
    for (InputControl* c : controls)
        if (c && test(*c)) return true;
    return false;
}

InputControl* MouseButton(InputSystem& s, int button) {
    static const char* kButtons[] = {"leftButton", "rightButton", "middleButton", "backButton",
                                     "forwardButton"};
    // Indices 0 to 4 pass. Others, such as -1 or 5, are logged once per number and give null,
    // which the callers test before use.
    if (button < 0 || button >= int(std::size(kButtons))) {
        s.LogOnce(true, "mousebutton:" + std::to_string(button),
                  "Invalid mouse button " + std::to_string(button) + " (0 to 4).");
        return nullptr;
    }
    return s.mouse().button(kButtons[button]);
}

// The first finger while simulating the mouse, when no mouse button is held.
const TouchState* SimulatedTouch(InputSystem& s) {
    // The mouse buttons are not looked at here; mousePosition makes that check itself. The result
    // points into the touchscreen's list, so use it at once and do not keep it.
    if (!s.simulateMouseWithTouches || s.touchscreen().touches().empty()) return nullptr;
    return &s.touchscreen().touches().front();
}

}  // namespace

float Input::GetAxis(std::string_view axisName) {
    return AxisValue(axisName, false);
}
float Input::GetAxisRaw(std::string_view axisName) {
    return AxisValue(axisName, true);
}
bool Input::GetButton(std::string_view name) {
    return ButtonState(name, LegacyAxes::Edge::Held);
}
bool Input::GetButtonDown(std::string_view name) {
    return ButtonState(name, LegacyAxes::Edge::Down);
}
bool Input::GetButtonUp(std::string_view name) {
    return ButtonState(name, LegacyAxes::Edge::Up);
}

bool Input::GetKey(std::string_view key) {
    return KeyState(key, [](const InputControl& c) { return c.isPressed(); });
}
bool Input::GetKeyDown(std::string_view key) {
    return KeyState(key, [](const InputControl& c) { return c.wasPressedThisFrame(); });
}
bool Input::GetKeyUp(std::string_view key) {
    return KeyState(key, [](const InputControl& c) { return c.wasReleasedThisFrame(); });
}

bool Input::anyKey() {
    InputSystem& s = Sys();
    for (const auto& c : s.keyboard().allControls())
        if (c->isLeaf() && c->isPressed()) return true;
    // Unlike the keyboard loop, this one also asks for the Button kind, so that moving or
    // scrolling the mouse does not count as a key.
    for (const auto& c : s.mouse().allControls())
        if (c->isLeaf() && c->kind() == InputControlKind::Button && c->isPressed()) return true;
    return false;
}

bool Input::anyKeyDown() {
    InputSystem& s = Sys();
    for (const auto& c : s.keyboard().allControls())
        if (c->isLeaf() && c->wasPressedThisFrame()) return true;
    for (const auto& c : s.mouse().allControls())
        if (c->isLeaf() && c->kind() == InputControlKind::Button && c->wasPressedThisFrame())
            return true;
    return false;
}

bool Input::GetMouseButton(int button) {
    InputSystem& s = Sys();
    InputControl* c = MouseButton(s, button);
    if (c && c->isPressed()) return true;
    const TouchState* t = button == 0 ? SimulatedTouch(s) : nullptr;
    // A touch can still be listed after it has ended or been cancelled, so its presence alone does
    // not mean the button is held.
    return t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled;
}

bool Input::GetMouseButtonDown(int button) {
    InputSystem& s = Sys();
    InputControl* c = MouseButton(s, button);
    if (c && c->wasPressedThisFrame()) return true;
    const TouchState* t = button == 0 ? SimulatedTouch(s) : nullptr;
    // The down edge has its own flag and does not depend on the phase the touch has reached by
    // now.
    return t && t->beganThisFrame;
}

bool Input::GetMouseButtonUp(int button) {
    InputSystem& s = Sys();
    InputControl* c = MouseButton(s, button);
    if (c && c->wasReleasedThisFrame()) return true;
    const TouchState* t = button == 0 ? SimulatedTouch(s) : nullptr;
    return t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled);
}

Vector3 Input::mousePosition() {
    InputSystem& s = Sys();
    // The touch gives the position unless the real left button is held, in which case the mouse
    // takes over. Either way z is 0.
    if (const TouchState* t = SimulatedTouch(s); t && !s.mouse().leftButton().isPressed())
        return {t->position, 0.0f};
    return {s.mouse().position().ReadVector2(), 0.0f};
}

Vector2 Input::mouseScrollDelta() {
    return Sys().mouse().scroll().ReadVector2();
}

int Input::touchCount() {
    return int(Sys().touchscreen().touches().size());
}

Touch Input::GetTouch(int index) {
    const auto& list = Sys().touchscreen().touches();
    // Tested while the index is still signed, since -1 cast to size_t would be huge. With two
    // touches, 0 and 1 pass, while 2 logs an error on each call and returns a default Touch.
    if (index < 0 || index >= int(list.size())) {
        Debug::LogError("Input.GetTouch: index " + std::to_string(index) + " is out of bounds (" +
                        std::to_string(list.size()) + " touches).");
        return {};
    }
    return list[size_t(index)];
}

// Returned by value, so the caller's list stays as it was when later updates change the
// touchscreen's own.
std::vector<Touch> Input::touches() {
    return Sys().touchscreen().touches();
}

bool Input::simulateMouseWithTouches() {
    return Sys().simulateMouseWithTouches;
}
void Input::set_simulateMouseWithTouches(bool simulate) {
    Sys().simulateMouseWithTouches = simulate;
}

void Input::ResetInputAxes() {
    Sys().axes().Reset();
}

const std::vector<InputAxisDefinition>& Input::axisDefinitions() {
    return Sys().axes().definitions();
}
void Input::SetAxisDefinitions(std::vector<InputAxisDefinition> d) {
    Sys().axes().SetDefinitions(std::move(d));
}
void Input::AddAxis(InputAxisDefinition d) {
    Sys().axes().Add(std::move(d));
}
void Input::RemoveAxis(std::string_view name) {
    Sys().axes().Remove(name);
}

}  // namespace engine
