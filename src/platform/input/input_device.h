#pragma once
// A device (keyboard, mouse, touchscreen, gamepad): a named tree of controls. Layouts form a
// chain from the most specific name to its bases ("Mouse", "Pointer"), which is what the
// "<Layout>" part of a control path matches.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/input/input_control.h"

namespace engine {

class InputSystem;

class InputDevice {
public:
    InputDevice(std::string name, std::vector<std::string> layouts);
    virtual ~InputDevice();
    InputDevice(const InputDevice&) = delete;
    InputDevice& operator=(const InputDevice&) = delete;

    const std::string& name() const { return name_; }
    // Most specific first.
    const std::vector<std::string>& layouts() const { return layouts_; }
    const std::string& layout() const { return layouts_.front(); }
    bool IsLayout(std::string_view layout) const;
    int deviceId() const { return deviceId_; }
    // A device made by on-screen controls rather than by hardware.
    bool isVirtual() const { return virtual_; }

    // A control by its path below the device ("leftStick/x"); names compare without case.
    InputControl* GetControl(std::string_view localPath) const;
    const std::vector<std::unique_ptr<InputControl>>& allControls() const { return controls_; }
    // The input update in which this device last changed.
    uint64_t lastUpdate() const { return lastUpdate_; }
    InputSystem* system() const { return system_; }

protected:
    InputControl& AddButton(std::string name, InputControl* parent = nullptr);
    InputControl& AddAxis(std::string name, InputControl* parent = nullptr);
    // A 2-vector with stored "x" and "y".
    InputControl& AddVector2(std::string name, std::string layout = "Vector2");
    // A stick: stored "x" and "y" plus derived "up", "down", "left", "right".
    InputControl& AddStick(std::string name);
    // A d-pad: stored "up", "down", "left", "right" plus derived "x" and "y".
    InputControl& AddDpad(std::string name);
    // A button that reads the largest of `sources`.
    InputControl& AddDerivedButton(std::string name, std::vector<InputControl*> sources);
    // Another path to an existing control ("primaryTouch/position").
    void AddAlias(std::string localPath, InputControl& control);

private:
    friend class InputSystem;
    InputControl& Add(std::string name, InputControl* parent, InputControlKind kind);

    std::string name_;
    std::vector<std::string> layouts_;
    std::vector<std::unique_ptr<InputControl>> controls_;
    std::unordered_map<std::string, InputControl*> byPath_;  // lower-case local paths
    int deviceId_ = 0;
    bool virtual_ = false;
    uint64_t lastUpdate_ = 0;
    InputSystem* system_ = nullptr;
};

}  // namespace engine
