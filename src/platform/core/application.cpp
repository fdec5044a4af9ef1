/*
 * Keeps process-wide state in function-local statics, which are built on first use and so are
 * ready even for code that runs during static initialisation. Quit and isPlaying hold nothing
 * themselves and ask the current world, so without one Quit does nothing.
 */
#include "platform/core/application.h"

#include <map>

#include "platform/core/run_state.h"
#include "platform/core/world.h"

namespace engine {

namespace {
std::map<int, std::function<void(bool)>>& FocusListeners() {
    static std::map<int, std::function<void(bool)>> listeners;
    return listeners;
}
bool& Focused() {
    static bool focused = true;
    return focused;
}
std::string& PlatformName() {
    static std::string name = "headless";
    return name;
}
bool& TouchOnly() {
    static bool touchOnly = false;
    return touchOnly;
}
// Of the state above, only the touch flag is reset through RunState; focus, its listeners and the
// platform name are left as they are.
const bool kForgottenWithTheRun = RunState::Register([] { TouchOnly() = false; });
}  // namespace

void Application::Quit() {
    if (World* w = World::currentOrNull()) w->RequestQuit();
}
bool Application::isPlaying() {
    return World::currentOrNull() != nullptr;
}
const std::string& Application::platform() {
    return PlatformName();
}
void Application::SetPlatform(std::string name) {
    PlatformName() = std::move(name);
}

bool Application::focused() {
    return Focused();
}
void Application::SetFocused(bool focused) {
    if (Focused() == focused) return;
    // Stored before the listeners run, so that one calling focused() sees the new state.
    Focused() = focused;
    // A copy: a listener may remove itself.
    const auto listeners = FocusListeners();
    for (const auto& [id, listener] : listeners) listener(focused);
}
int Application::AddFocusListener(std::function<void(bool)> listener) {
    // Ids count up from 1 and are not reused, so a stale id cannot remove a later listener.
    static int next = 0;
    FocusListeners()[++next] = std::move(listener);
    return next;
}
void Application::RemoveFocusListener(int id) {
    FocusListeners().erase(id);
}

bool Application::touchOnly() {
    return TouchOnly();
}
void Application::set_touchOnly(bool touchOnly) {
    TouchOnly() = touchOnly;
}

}  // namespace engine
