#pragma once
// Base of on-screen controls: a user-interface element that drives a device control (such as
// "<Gamepad>/buttonSouth") of the on-screen device, so that actions bound to it react as if
// the real control moved.
#include <string>

#include "platform/math/vector.h"
#include "platform/ui/ui_behaviour.h"

namespace engine {

class InputControl;

class OnScreenControl : public UIBehaviour {
public:
    const std::string& controlPath() const { return controlPath_; }
    // A path the on-screen device cannot hold is logged.
    void set_controlPath(std::string path);
    // The driven control, or null.
    InputControl* control();

    void OnDisable() override;

protected:
    void SendValue(float value);
    void SendValue(Vector2 value);

private:
    std::string controlPath_;
    InputControl* control_ = nullptr;
    bool resolved_ = false;
};

}  // namespace engine
