/*
 * Checks the environment for a display and an opt-out, then shows the reason in SDL's simple
 * message box, which blocks until it is closed.
 */
#include "platform/host/failure_box.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

#include "platform/core/log.h"

namespace engine {

bool DisplayNamed() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty names no display, so DISPLAY="" without WAYLAND_DISPLAY
    // gives false.
    return (x11 && *x11) || (wayland && *wayland);
}

bool FailureBoxWanted() {
    const char* dialogs = std::getenv("NEXTBOT_ARENA_DIALOGS");
    if (dialogs && std::string_view(dialogs) == "off") return false;
    return DisplayNamed();
}

bool ShowFailureBox(const std::string& reason) {
    if (!FailureBoxWanted()) return false;
    Debug::Log("The reason is shown in a message box too; the program ends when it is closed.");
    // SDL allows this call before SDL_Init.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Nextbot Arena cannot start", reason.c_str(),
                                 nullptr) != 0) {
        Debug::LogWarning(std::string("No message box could be shown: ") + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
