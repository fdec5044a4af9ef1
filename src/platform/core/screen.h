#pragma once
// The output surface and the cursor, as the host reports and applies them.
namespace engine {

class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static bool fullScreen();
    // Set by the host when the window or surface changes; headless keeps 1920 x 1080.
    static void SetSize(int width, int height, float dpi = 96.0f);
    static void set_fullScreen(bool fullScreen);
};

enum class CursorLockMode { None, Locked, Confined };

// The game sets these; the windowed host applies them to the real cursor each frame.
class Cursor {
public:
    static CursorLockMode lockState();
    static void set_lockState(CursorLockMode mode);
    static bool visible();
    static void set_visible(bool visible);
};

}  // namespace engine
