/*
 * Owns the SDL window, its GL context and the ImGui layer, and steps the world inside them. Open
 * builds these in a fixed order: SDL video, context attributes, window, context, then the backend,
 * which goes to the world's render system. After that a frame is PumpEvents, DrawFrame and
 * Present, and pictures are read between drawing and the buffer swap. Cursor and full-screen
 * wishes live in engine state; Present compares them with the values last applied and calls SDL
 * only on a change.
 */
#include "platform/host/window_host.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <ctime>
#include <thread>

#include <fmt/format.h>

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/gl/frame_time_overlay.h"
#include "platform/gl/gl_backend.h"
#include "platform/gl/imgui_layer.h"
#include "platform/render/render_system.h"

namespace engine {

WindowHost::WindowHost(World& world) : world_(world) {}

WindowHost::~WindowHost() {
    // Teardown runs in the reverse order of Open: what draws goes first, then the context, then
    // the window the context was made for, and SDL's video system last.
    frameTimes_.reset();
    imgui_.reset();
    if (window_) {
        // The GL objects go with the backend, while the context is still current.
        if (RenderSystem* rs = world_.FindSubsystem<RenderSystem>(); rs && backend_)
            rs->UseBackend(nullptr);
        backend_ = nullptr;
    }
    for (auto& [id, pad] : gamepads_) SDL_GameControllerClose(pad);
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    // SDL counts the starts of a subsystem, so this undoes only the one Open made.
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

namespace {

// SDL falls back to drivers that draw nowhere (a slow X server can make it do so between two
// starts of the video system); they are no display. Empty when the started driver shows.
std::string WhyNoDisplay() {
    // SDL gives null when no video driver is started; the name is then empty and the display count
    // below finds the problem.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    if (name == "offscreen" || name == "dummy") return "only the '" + name + "' video driver";
    if (SDL_GetNumVideoDisplays() <= 0) return "no video display";
    return {};
}

}  // namespace

bool WindowHost::DisplayAvailable(std::string* reason) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (reason) *reason = SDL_GetError();
        return false;
    }
    // Asked before the video system is quit, because the driver and its displays are only known
    // while it runs.
    const std::string why = WhyNoDisplay();
    if (!why.empty() && reason) *reason = why;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return why.empty();
}

const char* GlProfileName(GlProfile profile) {
    return profile == GlProfile::Es3 ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
}

// Serves every stage of Open, so either handle may still be null. Clearing both makes isOpen()
// false and keeps the destructor from freeing them a second time. SDL itself stays started, ready
// for another Open. Callers put SDL_GetError() into the message before the call, so the clean-up
// here cannot change the text.
bool WindowHost::FailOpen(std::string message) {
    Debug::LogError("Window: " + message);
    openError_ = std::move(message);
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
    return false;
}

// The context attributes must be set before the window is made: SDL picks the window's visual
// (and, for ES, may pick EGL over GLX) from them.
namespace {

// These are only requests, 3.3 core or ES 3.0; CreateContext checks what the driver really made.
void RequestContext(GlProfile profile) {
    const bool es = profile == GlProfile::Es3;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

}  // namespace

bool WindowHost::CreateContext() {
    const char* profile = GlProfileName(options_.glProfile);
    context_ = SDL_GL_CreateContext(window_);
    if (!context_)
        return FailOpen(fmt::format("cannot make an {} context: {}", profile, SDL_GetError()));
    // The checks below query the current context, so it has to be current first.
    SDL_GL_MakeCurrent(window_, context_);
    std::string why;
    if (!GlBackend::ContextUsable(why)) return FailOpen(why);
    // A driver may hand back another API than the one asked for; a desktop context is no test
    // of the ES path and the reverse, so the mismatch is refused rather than run.
    const bool es = !epoxy_is_desktop_gl();
    // With Es3 asked for and a desktop context made, es is false while the right side is true, so
    // Open fails.
    if (es != (options_.glProfile == GlProfile::Es3))
        return FailOpen(fmt::format("asked for an {} context, the driver made {}", profile,
                                    reinterpret_cast<const char*>(glGetString(GL_VERSION))));
    return true;
}

bool WindowHost::Open(const WindowOptions& options) {
    options_ = options;
    openError_.clear();
    // "0" leaves high-DPI on. Together with SDL_WINDOW_ALLOW_HIGHDPI the drawable may then have
    // more pixels than the window has coordinates, which is why UpdateMetrics measures both.
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    // A second Open, after a failed one for instance, must not start SDL again, since the
    // destructor stops it once.
    if (!sdlStarted_) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0)
            return FailOpen(fmt::format("cannot start the video system: {}", SDL_GetError()));
        sdlStarted_ = true;
    }
    // Checked again here: the driver SDL starts now may not be the one DisplayAvailable saw.
    if (const std::string why = WhyNoDisplay(); !why.empty())
        return FailOpen(why + "; a window there would show nothing.");
    RequestContext(options.glProfile);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(1, options.width), std::max(1, options.height), flags);
    if (!window_) return FailOpen(fmt::format("cannot create the window: {}", SDL_GetError()));
    // CreateContext has already gone through FailOpen, so the reason is logged and the window
    // destroyed.
    if (!CreateContext()) return false;
    // Only a refused request for vsync is worth a warning; the window opens either way.
    if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync)
        Debug::LogWarningf("Window: vsync is not available: {}", SDL_GetError());

    // Comes before ImGui's Init, which takes pixelsPerPoint as its content scale.
    UpdateMetrics();
    auto backend = std::make_unique<GlBackend>();
    // The plain pointer is kept before ownership moves to the render system; versionLine() is
    // still read through it below.
    backend_ = backend.get();
    world_.GetSubsystem<RenderSystem>().UseBackend(std::move(backend));
    imgui_ = std::make_unique<ImGuiLayer>();
    // A failed ImGui does not fail Open: PumpEvents and DrawFrame test imgui_ and run without
    // overlays.
    if (!imgui_->Init(window_, context_, backend_->versionLine(), metrics_.pixelsPerPoint))
        imgui_.reset();
    frameTimes_ = std::make_unique<FrameTimeOverlay>();
    Application::SetPlatform("desktop");
    Application::SetFocused(true);
    // The wish and the applied value start out equal, so the first ApplyFullScreen does nothing
    // unless the wish has changed by then.
    Screen::set_fullScreen(options.fullscreen);
    appliedFullScreen_ = options.fullscreen ? 1 : 0;
    Debug::Logf("Window: {} x {} pixels, {} profile: {} ({}), shaders '{}', vsync {}",
                metrics_.drawableWidth, metrics_.drawableHeight, GlProfileName(options.glProfile),
                reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)), backend_->versionLine(),
                options.vsync ? "on" : "off");
    return true;
}

void WindowHost::UpdateMetrics() {
    int w = 1, h = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GL_GetDrawableSize(window_, &pw, &ph);
    metrics_.drawableWidth = std::max(1, pw);
    metrics_.drawableHeight = std::max(1, ph);
    // A window 1280 coordinates wide with a drawable of 2560 pixels gives 2.0.
    metrics_.pixelsPerPoint = w > 0 ? float(pw) / float(w) : 1.0f;
    float ddpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(window_);
    // When SDL knows no density, 96 dots per inch is scaled by the pixel ratio: a ratio of 2.0
    // gives 192.
    if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0 || ddpi <= 0.0f)
        ddpi = 96.0f * metrics_.pixelsPerPoint;
    Screen::SetSize(metrics_.drawableWidth, metrics_.drawableHeight, ddpi);
}

void WindowHost::ApplyCursor() {
    // Touch-only play has no cursor: the mouse stands for a finger, whose taps need the
    // pointer's real place, so the game's lock is never applied and nothing is shown.
    const bool touchOnly = Application::touchOnly();
    const CursorLockMode mode = touchOnly ? CursorLockMode::None : Cursor::lockState();
    const int lock = int(mode);
    if (lock != appliedLock_) {
        // Relative mode hides the pointer and reports motion only, so it is for Locked alone. The
        // grab covers each mode other than None and keeps the pointer inside the window.
        SDL_SetRelativeMouseMode(mode == CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE);
        SDL_SetWindowGrab(window_, mode == CursorLockMode::None ? SDL_FALSE : SDL_TRUE);
        appliedLock_ = lock;
    }
    const int visible = Cursor::visible() && !touchOnly ? 1 : 0;
    // appliedVisible_ starts at -1, which is neither 0 nor 1, so the first call always reaches
    // SDL.
    if (visible != appliedVisible_) {
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
        appliedVisible_ = visible;
    }
}

// The game (a settings change) or F11 may set Screen::fullScreen(); the window follows it.
void WindowHost::ApplyFullScreen() {
    const int wanted = Screen::fullScreen() ? 1 : 0;
    if (wanted == appliedFullScreen_) return;
    // Recorded before the attempt, so a failing switch is warned about once and not on each frame;
    // it is tried again only after the wish changes.
    appliedFullScreen_ = wanted;
    if (SDL_SetWindowFullscreen(window_, wanted ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Debug::LogWarningf("Window: cannot {} full screen: {}", wanted ? "enter" : "leave",
                           SDL_GetError());
        return;
    }
    // Measured right away, without waiting for the size event of a later pump.
    UpdateMetrics();
    Debug::Logf("Window: full screen {}", wanted ? "on" : "off");
}

bool WindowHost::HandleDesktopKey(int scancode) {
    switch (scancode) {
        case SDL_SCANCODE_F3:
            if (frameTimes_) frameTimes_->set_enabled(!frameTimes_->enabled());
            return true;
        case SDL_SCANCODE_F11:
            Screen::set_fullScreen(!Screen::fullScreen());
            return true;
        case SDL_SCANCODE_F12:
            // Events are handled before the frame is drawn, so the key only leaves a flag; Present
            // takes the picture.
            screenshotWanted_ = true;
            return true;
        default:
            return false;
    }
}

void WindowHost::OnWindowEvent(int event) {
    switch (event) {
        // SDL can send both events for one resize; measuring twice gives the same result.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            UpdateMetrics();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            Application::SetFocused(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            Application::SetFocused(true);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            // The close button: the same clean quit as SDL_QUIT (the world's teardown saves).
            world_.RequestQuit();
            break;
        default:
            break;
    }
}

bool WindowHost::frameTimeShown() const {
    return frameTimes_ && frameTimes_->enabled();
}

float WindowHost::frameTimeMs() const {
    return frameTimes_ ? frameTimes_->lastMs() : 0.0f;
}

std::filesystem::path WindowHost::screenshotFolder() const {
    return options_.dataFolder / "screenshots";
}

std::filesystem::path WindowHost::SaveScreenshotToFolder() {
    const std::filesystem::path folder = screenshotFolder();
    std::error_code error;
    // The error_code form reports trouble instead of throwing, and a folder that already exists is
    // no error.
    std::filesystem::create_directories(folder, error);
    if (error) {
        Debug::LogErrorf("Screenshot: cannot make the folder '{}': {}", folder.string(),
                         error.message());
        return {};
    }
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // Keeps the part below one second: 61007 ms leaves 7, written as "007" in the name.
    const int ms =
        int(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
            1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    // Milliseconds and, if still taken, a number keep two shots of one second apart.
    std::filesystem::path file = folder / fmt::format("{}-{:03d}Z.png", stamp, ms);
    // Numbering starts at 2, so a taken "-007Z.png" is followed by "-007Z-2.png". On an error
    // exists() gives false, which ends the loop instead of throwing.
    for (int n = 2; std::filesystem::exists(file, error); ++n)
        file = folder / fmt::format("{}-{:03d}Z-{}.png", stamp, ms, n);
    return SaveScreenshot(file) ? file : std::filesystem::path();
}

// deviceIndex is only a place in SDL's current device list. The instance id stays with the pad
// while it is connected and is what the removal event carries, so gamepads_ and the input event
// use that.
void WindowHost::OpenGamepad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        Debug::LogWarningf("Gamepad {}: cannot open: {}", deviceIndex, SDL_GetError());
        return;
    }
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    gamepads_[id] = pad;
    InputEvent ev;
    ev.type = InputEvent::Type::GamepadConnected;
    ev.id = id;
    // SDL may know no name and return null, which must not be assigned to a std::string.
    ev.control = SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "gamepad";
    ev.timestamp = world_.time().unscaledTime;
    world_.PushInputEvent(ev);
}

// ImGui sees each event first. In the switch, `continue` means the host has dealt with the event
// and the game gets nothing from it, while `break` passes it on to TranslateEvent.
void WindowHost::PumpEvents() {
    SDL_Event e;
    // Read once, so the translated events of one pump share a timestamp.
    const double now = world_.time().unscaledTime;
    while (SDL_PollEvent(&e)) {
        if (imgui_) imgui_->ProcessEvent(e);
        switch (e.type) {
            case SDL_QUIT:
                world_.RequestQuit();
                continue;
            case SDL_WINDOWEVENT:
                OnWindowEvent(e.window.event);
                break;
            // The repeat test makes a held F11 switch full screen once instead of flickering.
            case SDL_KEYDOWN:
                // The desktop keys are the window's, not the game's bindings.
                if (e.key.repeat == 0 && HandleDesktopKey(e.key.keysym.scancode)) continue;
                break;
            // The releases are kept back as well, so the game sees no release of a key whose press
            // it never got.
            case SDL_KEYUP:
                if (e.key.keysym.scancode == SDL_SCANCODE_F3 ||
                    e.key.keysym.scancode == SDL_SCANCODE_F11 ||
                    e.key.keysym.scancode == SDL_SCANCODE_F12)
                    continue;
                break;
            case SDL_CONTROLLERDEVICEADDED:
                OpenGamepad(e.cdevice.which);
                continue;
            case SDL_CONTROLLERDEVICEREMOVED:
                // Here `which` is the instance id, unlike the device index of an arrival. After
                // the pad is closed the event still goes on to TranslateEvent.
                if (auto it = gamepads_.find(e.cdevice.which); it != gamepads_.end()) {
                    SDL_GameControllerClose(it->second);
                    gamepads_.erase(it);
                }
                break;
            default:
                break;
        }
        for (InputEvent& ev : TranslateEvent(e, metrics_, now))
            world_.PushInputEvent(std::move(ev));
    }
}

void WindowHost::DrawFrame(float dt) {
    // Another context may have been made current since the last frame, and the drawing below goes
    // to whichever one is.
    SDL_GL_MakeCurrent(window_, context_);
    // The overlay shows what the machine takes, also when --dt fixes the game's step.
    const auto now = std::chrono::steady_clock::now();
    // The first draw has no earlier one to measure from, so it adds no sample.
    if (frameTimes_ && lastDraw_) {
        frameTimes_->AddFrame(std::chrono::duration<float>(now - *lastDraw_).count());
    }
    lastDraw_ = now;
    world_.Frame(dt);
    if (imgui_) imgui_->DrawOverlays();
}

void WindowHost::Present() {
    // The picture is read before the swap, after which the back buffer's content is undefined.
    // Clearing the flag first means a failed shot is not tried again on the next frame.
    if (screenshotWanted_) {
        screenshotWanted_ = false;
        SaveScreenshotToFolder();
    }
    // Applied after the world's frame, so a lock or full-screen change the game made in it takes
    // effect now.
    ApplyCursor();
    ApplyFullScreen();
    SDL_GL_SwapWindow(window_);
}

// Neither paces, runs afterDraw nor looks at quitRequested(); a caller that loops over Step
// handles those itself.
void WindowHost::Step(float dt) {
    PumpEvents();
    DrawFrame(dt);
    Present();
}

bool WindowHost::SaveScreenshot(const std::filesystem::path& file) {
    auto& rs = world_.GetSubsystem<RenderSystem>();
    // Gives nothing when the screen cannot be read, so it is tested before use.
    auto picture = rs.ReadScreen();
    if (!picture) {
        Debug::LogErrorf("Screenshot '{}': the picture could not be read.", file.string());
        return false;
    }
    if (!picture->EncodeToPNGFile(file)) return false;
    Debug::Logf("Screenshot written to '{}' ({} x {}).", file.string(), picture->width(),
                picture->height());
    return true;
}

RunSummary WindowHost::Run(const HostOptions& options,
                           const std::optional<std::filesystem::path>& screenshot) {
    using Clock = std::chrono::steady_clock;
    world_.MakeCurrent();
    const uint64_t startFrame = world_.time().frameCount;
    bool written = false;
    auto last = Clock::now();
    // With vsync on, the buffer swap is left to set the pace; a target of 0 or less runs unpaced.
    const bool pace = !options_.vsync && options_.targetFps > 0.0f;
    // The lower bound of 1 matters even without pacing, because the division is done regardless
    // and a target of 0 must not reach it.
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / std::max(1.0f, options_.targetFps)));
    for (int64_t i = 0; options.frames < 0 || i < options.frames; ++i) {
        PumpEvents();
        // A quit that came with the events ends the run before another frame is drawn; the check
        // at the end of the loop catches one the game asked for during its frame.
        if (world_.quitRequested()) break;
        if (pace) std::this_thread::sleep_until(last + period);
        const auto now = Clock::now();
        const float measured = std::chrono::duration<float>(now - last).count();
        last = now;
        // A fixed step wins over the clock. On the first frame `last` was set just before the
        // loop, so the measured time says nothing about a frame's length and 1/60 s stands in for
        // it.
        const float dt =
            options.fixedDelta > 0.0f ? options.fixedDelta : (i == 0 ? 1.0f / 60.0f : measured);
        DrawFrame(dt);
        if (afterDraw) afterDraw();
        // With frames = 3 this is true at i = 2. A run without a frame count has no known last
        // frame, so it takes no shot here.
        const bool lastFrame = options.frames >= 0 && i + 1 == options.frames;
        if (screenshot && lastFrame) written = SaveScreenshot(*screenshot);
        Present();
        if (world_.quitRequested()) break;
    }
    // The world may have run frames before, so the count is the difference from the start.
    return {world_.time().frameCount - startFrame, world_.time().time, world_.objectCount(),
            written};
}

}  // namespace engine
