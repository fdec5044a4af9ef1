/*
 * Holds the output size, dpi, full-screen flag and cursor settings in one process-wide record that
 * the static getters and setters read and write. Nothing here touches a real window or pointer.
 */
#include "platform/core/screen.h"

#include "platform/core/log.h"
#include "platform/core/run_state.h"

namespace engine {

namespace {
struct ScreenState {
    int width = 1920;
    int height = 1080;
    float dpi = 96.0f;
    bool fullScreen = false;
    CursorLockMode lock = CursorLockMode::None;
    bool cursorVisible = true;
};
ScreenState& State() {
    static ScreenState s;
    return s;
}
// A run that ends with the cursor locked does not leave the next one without a pointer.
const bool kForgottenWithTheRun = RunState::Register([] {
    // Size, dpi and the full-screen flag carry over to the next run; only the cursor goes back to
    // its defaults.
    State().lock = CursorLockMode::None;
    State().cursorVisible = true;
});
}  // namespace

int Screen::width() {
    return State().width;
}
int Screen::height() {
    return State().height;
}
float Screen::dpi() {
    return State().dpi;
}
bool Screen::fullScreen() {
    return State().fullScreen;
}

void Screen::SetSize(int width, int height, float dpi) {
    // A bad size rejects the whole call: SetSize(0, 720, 144) logs an error and leaves the old
    // width, height and dpi alone.
    if (width <= 0 || height <= 0) {
        Debug::LogError("Screen size must be positive, got " + std::to_string(width) + " x " +
                        std::to_string(height));
        return;
    }
    State().width = width;
    State().height = height;
    State().dpi = dpi;
}

void Screen::set_fullScreen(bool fullScreen) {
    State().fullScreen = fullScreen;
}
CursorLockMode Cursor::lockState() {
    return State().lock;
}
void Cursor::set_lockState(CursorLockMode mode) {
    State().lock = mode;
}
bool Cursor::visible() {
    return State().cursorVisible;
}
void Cursor::set_visible(bool visible) {
    State().cursorVisible = visible;
}

}  // namespace engine
