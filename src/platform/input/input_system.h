#pragma once
// The world's input service. In the frame's input phase it feeds the devices from the host's raw
// events (World::TakeInputEvents), runs the enabled actions' interactions and smooths the legacy
// axes, so that every Update sees this frame's input. Tests drive it with the same events or by
// writing control state directly.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/input_event.h"
#include "platform/core/subsystem.h"
#include "platform/input/legacy_axes.h"
#include "platform/input/virtual_input.h"
#include "platform/math/vector.h"

namespace engine {

class Gamepad;
class InputAction;
class InputControl;
class InputDevice;
class Keyboard;
class Mouse;
class Touchscreen;
class World;

class InputSystem final : public Subsystem {
public:
    // Before the user interface, which routes pointers from these devices.
    static constexpr int kOrder = -200;

    explicit InputSystem(World& world);
    ~InputSystem() override;

    // The current world's input system.
    static InputSystem& current();

    void Input() override;
    int order() const override { return kOrder; }

    // ---- devices
    Keyboard& keyboard() const { return *keyboard_; }
    Mouse& mouse() const { return *mouse_; }
    Touchscreen& touchscreen() const { return *touchscreen_; }
    // Connected gamepads (hardware first, then the on-screen one), and the first of them.
    const std::vector<Gamepad*>& gamepads() const { return gamepads_; }
    Gamepad* gamepad() const { return gamepads_.empty() ? nullptr : gamepads_.front(); }
    const std::vector<InputDevice*>& devices() const { return devices_; }
    InputDevice& AddDevice(std::unique_ptr<InputDevice> device);
    void RemoveDevice(InputDevice& device);

    // ---- state
    // Applies one raw event now (the input phase does this for queued events).
    void ProcessEvent(const InputEvent& event);
    // Writes a leaf control (a button, an axis, a vector's x or y) and lets the actions react;
    // for a 2-vector control writes both parts.
    void WriteControl(InputControl& control, float value);
    void WriteControl(InputControl& control, Vector2 value);
    // The control at `path` ("<Gamepad>/buttonSouth") on the on-screen device of that layout,
    // made on first use. Null with `error` set for a path that does not name a control.
    InputControl* OnScreenControl(std::string_view path, std::string* error);

    // Key and mouse events that touch-only mode kept from the game (the mouse's left button and
    // its drags, which it turns into a finger, are not counted).
    uint64_t droppedDeviceEvents() const { return droppedDeviceEvents_; }

    // Counts input updates; "this frame" means the current one.
    uint64_t updateCount() const { return updateCount_; }
    // Unscaled seconds, the clock of interactions.
    double now() const;

    // ---- legacy input
    LegacyAxes& axes() { return axes_; }
    const LegacyAxes& axes() const { return axes_; }
    VirtualInput& virtualInput() { return virtual_; }
    const VirtualInput& virtualInput() const { return virtual_; }
    bool simulateMouseWithTouches = true;

    // Logs `message` the first time `key` is seen (unknown names are read every frame).
    void LogOnce(bool error, const std::string& key, const std::string& message) const;

private:
    friend class InputAction;
    void RegisterAction(InputAction& action);
    void UnregisterAction(InputAction& action, bool notify);
    void RebuildMonitors();
    void Notify(InputControl& leaf);
    void DevicesChanged();
    void BeginUpdate();
    void ApplyTouch(const InputEvent& e);
    bool ApplyTouchOnly(const InputEvent& e);
    void WritePrimaryTouch();
    Gamepad& GamepadFor(int id);

    struct Monitor {
        InputAction* action;
        int binding;
    };

    World& world_;
    std::vector<std::unique_ptr<InputDevice>> owned_;
    std::vector<InputDevice*> devices_;
    std::vector<Gamepad*> gamepads_;
    Keyboard* keyboard_ = nullptr;
    Mouse* mouse_ = nullptr;
    Touchscreen* touchscreen_ = nullptr;
    std::unordered_map<std::string, InputDevice*> onScreenDevices_;

    std::vector<InputAction*> actions_;
    std::unordered_set<InputAction*> actionSet_;
    std::unordered_map<const InputControl*, std::vector<Monitor>> monitors_;
    bool monitorsDirty_ = false;

    uint64_t updateCount_ = 0;
    uint64_t droppedDeviceEvents_ = 0;
    LegacyAxes axes_;
    VirtualInput virtual_;
    mutable std::unordered_set<std::string> logged_;
};

}  // namespace engine
