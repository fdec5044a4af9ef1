#pragma once
// The touch-controls package's input: virtual axes and buttons that on-screen controls
// register and set, read together with the legacy input (GetAxis adds the virtual value to the
// device's). A touch pad registers "Mouse X" and "Mouse Y"; the camera look reads them here.
#include <string>
#include <string_view>

namespace engine {

class CrossPlatformInput {
public:
    // False, with a logged error, when the name is taken.
    static bool RegisterVirtualAxis(std::string name);
    static void UnRegisterVirtualAxis(std::string_view name);
    static bool AxisExists(std::string_view name);
    static void SetAxis(std::string_view name, float value);
    static void SetAxisPositive(std::string_view name) { SetAxis(name, 1.0f); }
    static void SetAxisNegative(std::string_view name) { SetAxis(name, -1.0f); }
    static void SetAxisZero(std::string_view name) { SetAxis(name, 0.0f); }

    static bool RegisterVirtualButton(std::string name);
    static void UnRegisterVirtualButton(std::string_view name);
    static bool ButtonExists(std::string_view name);
    static void SetButtonDown(std::string_view name);
    static void SetButtonUp(std::string_view name);

    // The legacy axis or button of that name plus its virtual part.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
};

}  // namespace engine
