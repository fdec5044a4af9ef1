#pragma once
// Runs the world in an SDL2 window with an OpenGL 3.3 core or OpenGL ES 3.0 context (through
// libepoxy): window events become input events, the GL backend draws the cameras, the ImGui
// overlays go on top, then the frame is presented. Open() fails cleanly (logged, returns false,
// openError() says why) without a display or a usable GL context, so the caller can fall back
// to the headless host.
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/world.h"
#include "platform/host/headless_host.h"
#include "platform/host/sdl_input.h"

struct SDL_Window;
struct _SDL_GameController;

namespace engine {

class FrameTimeOverlay;
class GlBackend;
class ImGuiLayer;

// Which OpenGL the window's context speaks: desktop 3.3 core, or ES 3.0 as on phones.
enum class GlProfile { Desktop, Es3 };
// "OpenGL 3.3 core" / "OpenGL ES 3.0", for log lines and messages.
const char* GlProfileName(GlProfile profile);

struct WindowOptions {
    int width = 1280;  // window size in screen coordinates
    int height = 720;
    bool fullscreen = false;  // desktop-sized borderless full screen
    bool vsync = true;
    bool resizable = true;
    bool hidden = false;  // tests and benchmarks: draw without showing the window
    std::string title = "Nextbot Arena";
    float targetFps = 60.0f;  // pacing when vsync is off (0: as fast as possible)
    // No fallback between profiles: a window whose profile cannot be had does not open.
    GlProfile glProfile = GlProfile::Desktop;
    // F12 saves into its "screenshots" folder (made when needed); empty: the working folder.
    std::filesystem::path dataFolder;
};

class WindowHost {
public:
    explicit WindowHost(World& world);
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // Whether a display can be reached; `reason` says why not.
    static bool DisplayAvailable(std::string* reason = nullptr);

    // Opens the window and context and installs the GL backend into the world's renderer.
    bool Open(const WindowOptions& options);
    bool isOpen() const { return window_ != nullptr; }
    // Why the last Open() failed (empty after a success).
    const std::string& openError() const { return openError_; }
    // The profile of the open window's context.
    GlProfile glProfile() const { return options_.glProfile; }

    // Runs frames like the headless host; with `screenshot`, writes the last frame to that PNG.
    RunSummary Run(const HostOptions& options,
                   const std::optional<std::filesystem::path>& screenshot = std::nullopt);
    // One frame of `dt` seconds: events, the world's frame, overlays, present.
    void Step(float dt);
    // The picture currently in the back buffer (call between Step's drawing and presenting:
    // RunFrame's callback, or right after DrawFrame).
    bool SaveScreenshot(const std::filesystem::path& file);

    // The parts of Step, for tests that read the picture before it is presented.
    void PumpEvents();
    void DrawFrame(float dt);
    void Present();

    // Runs in Run() after each frame is drawn and before it is shown, so it may read the
    // picture back (SaveScreenshot).
    std::function<void()> afterDraw;

    // F12: a PNG named by the UTC time in the data folder's "screenshots" folder; the path
    // written, or empty when it failed (logged).
    std::filesystem::path SaveScreenshotToFolder();
    std::filesystem::path screenshotFolder() const;
    // F3: the frame-time overlay, and the real time between the last two frames it shows (ms).
    bool frameTimeShown() const;
    float frameTimeMs() const;

    SurfaceMetrics metrics() const { return metrics_; }
    SDL_Window* window() const { return window_; }

private:
    // Logs `message` as the reason Open() fails and keeps it for openError(); returns false.
    bool FailOpen(std::string message);
    bool CreateContext();
    void UpdateMetrics();
    void ApplyCursor();
    void ApplyFullScreen();
    // The desktop keys (F3, F11, F12); true when the key was one of them.
    bool HandleDesktopKey(int scancode);
    void OnWindowEvent(int event);
    void OpenGamepad(int deviceIndex);

    World& world_;
    WindowOptions options_;
    std::string openError_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<ImGuiLayer> imgui_;
    std::unique_ptr<FrameTimeOverlay> frameTimes_;
    GlBackend* backend_ = nullptr;  // owned by the world's render system
    SurfaceMetrics metrics_;
    std::map<int, _SDL_GameController*> gamepads_;
    bool sdlStarted_ = false;
    int appliedLock_ = -1;
    int appliedVisible_ = -1;
    int appliedFullScreen_ = -1;
    bool screenshotWanted_ = false;  // F12 pressed: taken once the next frame is drawn
    std::optional<std::chrono::steady_clock::time_point> lastDraw_;
};

}  // namespace engine
