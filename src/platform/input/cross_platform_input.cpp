/*
 * Writes virtual axes and buttons to the current input system's VirtualInput, and reads them back
 * through Input, which merges them with the devices. The system is looked up on each call, so no
 * state is kept here.
 */
#include "platform/input/cross_platform_input.h"

#include "platform/input/input.h"
#include "platform/input/input_system.h"

namespace engine {

namespace {
VirtualInput& Virtual() {
    return InputSystem::current().virtualInput();
}
}  // namespace

bool CrossPlatformInput::RegisterVirtualAxis(std::string name) {
    return Virtual().RegisterAxis(std::move(name));
}
void CrossPlatformInput::UnRegisterVirtualAxis(std::string_view name) {
    Virtual().UnregisterAxis(name);
}
bool CrossPlatformInput::AxisExists(std::string_view name) {
    return Virtual().AxisExists(name);
}
void CrossPlatformInput::SetAxis(std::string_view name, float value) {
    Virtual().SetAxis(name, value);
}

bool CrossPlatformInput::RegisterVirtualButton(std::string name) {
    return Virtual().RegisterButton(std::move(name));
}
void CrossPlatformInput::UnRegisterVirtualButton(std::string_view name) {
    Virtual().UnregisterButton(name);
}
bool CrossPlatformInput::ButtonExists(std::string_view name) {
    return Virtual().ButtonExists(name);
}
// The press is stamped with the current update count; Input::GetButtonDown passes the count at the
// time of reading, so the edge is judged by comparing updates.
void CrossPlatformInput::SetButtonDown(std::string_view name) {
    Virtual().SetButtonDown(name, InputSystem::current().updateCount());
}
void CrossPlatformInput::SetButtonUp(std::string_view name) {
    Virtual().SetButtonUp(name, InputSystem::current().updateCount());
}

// Input already adds the virtual part: a device at 0.25 and a virtual axis at 0.5 read as 0.75.
// Adding it here would count it twice.
float CrossPlatformInput::GetAxis(std::string_view name) {
    return Input::GetAxis(name);
}
float CrossPlatformInput::GetAxisRaw(std::string_view name) {
    return Input::GetAxisRaw(name);
}
bool CrossPlatformInput::GetButton(std::string_view name) {
    return Input::GetButton(name);
}
bool CrossPlatformInput::GetButtonDown(std::string_view name) {
    return Input::GetButtonDown(name);
}
bool CrossPlatformInput::GetButtonUp(std::string_view name) {
    return Input::GetButtonUp(name);
}

}  // namespace engine
