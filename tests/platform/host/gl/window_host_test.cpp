// The windowed host: the screen size, events handed to the world, the cursor lock, the
// frame loop with a screenshot, the desktop keys (F3, F11, F12) and the focus.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/host/window_host.h"
#include "platform/input/input_system.h"
#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"
#include "platform/input/touchscreen.h"
#include "platform/render/render.h"
#include "support/display_check.h"
#include "support/world_fixture.h"

namespace {

using namespace engine;

class Window : public nba::testing::WorldFixture, public ::testing::WithParamInterface<GlProfile> {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        if (auto why = nba::testing::NoDisplayReason()) GTEST_SKIP() << "No display: " << *why;
        host = std::make_unique<WindowHost>(world());
        WindowOptions o;
        o.width = 400;
        o.height = 300;
        o.vsync = false;
        o.dataFolder = dataDir();
        if (auto why = nba::testing::OpenWindow(*host, o, GetParam())) GTEST_SKIP() << *why;
    }
    void TearDown() override {
        Application::set_touchOnly(false);
        host.reset();
        WorldFixture::TearDown();
    }
    // Pushes a key press and its release to the window and runs a frame.
    void PressKey(SDL_Scancode key) {
        for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
            SDL_Event e{};
            e.type = type;
            e.key.keysym.scancode = key;
            e.key.windowID = SDL_GetWindowID(host->window());
            ASSERT_EQ(SDL_PushEvent(&e), 1);
        }
        host->Step(kFrame);
    }
    bool WindowFullScreen() const {
        return (SDL_GetWindowFlags(host->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
               SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    std::unique_ptr<WindowHost> host;
};
NBA_ON_EVERY_GL_PROFILE(Window);

TEST_P(Window, ReportsItsSizeAndUsesTheGlBackend) {
    EXPECT_EQ(Screen::width(), host->metrics().drawableWidth);
    EXPECT_EQ(Screen::height(), host->metrics().drawableHeight);
    EXPECT_EQ(Screen::width(), int(400 * host->metrics().pixelsPerPoint));
    EXPECT_STREQ(world().GetSubsystem<RenderSystem>().backend().name(), "opengl");
    EXPECT_EQ(Application::platform(), "desktop");
}

// The context speaks the profile asked for, and the log says which profile and version run.
TEST_P(Window, TheContextIsOfTheProfileAskedForAndTheLogSaysWhich) {
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    ASSERT_TRUE(getString);
    constexpr unsigned kGlVersion = 0x1F02;
    const std::string version = reinterpret_cast<const char*>(getString(kGlVersion));
    EXPECT_EQ(version.rfind("OpenGL ES 3.", 0) == 0, GetParam() == GlProfile::Es3) << version;
    EXPECT_EQ(host->glProfile(), GetParam());
    EXPECT_TRUE(
        logged(LogType::Message, std::string(GlProfileName(GetParam())) + " profile: " + version));
}

// The ImGui overlays (here the frame-time overlay, F3) draw over the frame with their font.
TEST_P(Window, TheImGuiOverlayDrawsOverTheFrameWithItsText) {
    LoadScene([](World&) {
        auto& c = CreateGameObject("Main Camera").AddComponent<Camera>();
        c.set_clearFlags(CameraClearFlags::SolidColor);
        c.set_backgroundColor(Color(0.0f, 1.0f, 0.0f));
    });
    const auto frame = [&] {
        host->PumpEvents();
        host->DrawFrame(kFrame);
        auto picture = world().GetSubsystem<RenderSystem>().ReadScreen();
        host->Present();
        return picture;
    };
    // Pixels that are not the background, and those of them that are light (the text).
    const auto count = [](const Texture2D& picture) {
        std::pair<int, int> drawn{0, 0};
        for (const Color32& p : picture.pixels()) {
            if (p == Color32(0, 255, 0)) continue;
            ++drawn.first;
            if (p.r > 180 && p.g > 180 && p.b > 180) ++drawn.second;
        }
        return drawn;
    };
    auto plain = frame();
    ASSERT_TRUE(plain);
    EXPECT_EQ(count(*plain).first, 0);
    PressKey(SDL_SCANCODE_F3);
    auto overlaid = frame();
    ASSERT_TRUE(overlaid);
    const auto [drawn, light] = count(*overlaid);
    EXPECT_GT(drawn, 5000) << "the overlay's panel and graph";
    EXPECT_GT(light, 30) << "the overlay's text";
}

TEST_P(Window, HandsEventsToTheWorld) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_SPACE;
    key.key.windowID = SDL_GetWindowID(host->window());
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    host->PumpEvents();
    bool sawSpace = false;
    for (const InputEvent& e : world().TakeInputEvents())
        sawSpace |= e.type == InputEvent::Type::KeyDown && e.control == "space";
    EXPECT_TRUE(sawSpace);
    EXPECT_TRUE(world().quitRequested());  // closing the window ends the loop
}

TEST_P(Window, AppliesTheCursorLockEachFrame) {
    Cursor::set_lockState(CursorLockMode::Locked);
    host->Step(1.0f / 60.0f);
    EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_TRUE);
    Cursor::set_lockState(CursorLockMode::None);
    host->Step(1.0f / 60.0f);
    EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_FALSE);
}

TEST_P(Window, RunsFramesAndWritesTheLastOneAsAPng) {
    LoadScene([](World&) {
        GameObject& cam = CreateGameObject("Main Camera");
        auto& c = cam.AddComponent<Camera>();
        c.set_clearFlags(CameraClearFlags::SolidColor);
        c.set_backgroundColor(Color(0.0f, 1.0f, 0.0f));
    });
    const auto file = dataDir() / "shot.png";
    const RunSummary s = host->Run({5, 1.0f / 60.0f, 60.0f}, file);
    EXPECT_EQ(s.frames, 5u);
    auto shot = Texture2D::LoadFromFile(file);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), Screen::width());
    EXPECT_EQ(shot->GetPixel(10, 10), Color32(0, 255, 0));
    // An unwritable place is logged, not fatal.
    EXPECT_FALSE(host->SaveScreenshot(dataDir() / "no" / "such" / "dir.png"));
    EXPECT_TRUE(logged(LogType::Error, "cannot write PNG"));
}

TEST_P(Window, F11TogglesFullScreenAndTheWindowFollowsTheSetting) {
    ASSERT_FALSE(Screen::fullScreen());
    PressKey(SDL_SCANCODE_F11);
    EXPECT_TRUE(Screen::fullScreen());
    EXPECT_TRUE(WindowFullScreen());
    // A settings change goes the same way: the window follows Screen::fullScreen().
    Screen::set_fullScreen(false);
    host->Step(kFrame);
    EXPECT_FALSE(WindowFullScreen());
    PressKey(SDL_SCANCODE_F11);
    EXPECT_TRUE(WindowFullScreen());
    PressKey(SDL_SCANCODE_F11);
    EXPECT_FALSE(Screen::fullScreen());
    EXPECT_FALSE(WindowFullScreen());
}

TEST_P(Window, F12SavesAScreenshotIntoTheDataFolder) {
    LoadScene([](World&) {
        auto& c = CreateGameObject("Main Camera").AddComponent<Camera>();
        c.set_clearFlags(CameraClearFlags::SolidColor);
        c.set_backgroundColor(Color(1.0f, 0.0f, 0.0f));
    });
    PressKey(SDL_SCANCODE_F12);
    PressKey(SDL_SCANCODE_F12);  // a second shot in the same second has a name of its own
    std::vector<std::filesystem::path> shots;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(host->screenshotFolder(), ec))
        shots.push_back(entry.path());
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(host->screenshotFolder(), dataDir() / "screenshots");
    for (const auto& file : shots) {
        EXPECT_EQ(file.extension(), ".png");
        auto shot = Texture2D::LoadFromFile(file);
        ASSERT_TRUE(shot) << file;
        EXPECT_EQ(shot->width(), Screen::width());
        EXPECT_EQ(shot->GetPixel(10, 10), Color32(255, 0, 0));
        EXPECT_TRUE(logged(LogType::Message, file.string()));  // its path is logged
    }
}

// A fixed step (--dt) is the game's time, not the machine's: the overlay shows the real time
// between the frames.
TEST_P(Window, TheFrameTimeOverlayShowsRealTimeUnderAFixedStep) {
    constexpr float kFixedStep = 0.0004f;
    PressKey(SDL_SCANCODE_F3);
    for (int i = 0; i < 3; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        host->Step(kFixedStep);
    }
    EXPECT_GE(host->frameTimeMs(), 25.0f);
}

TEST_P(Window, TheDesktopKeysAreNotTheGames) {
    PressKey(SDL_SCANCODE_F3);
    EXPECT_TRUE(host->frameTimeShown());
    for (const InputEvent& e : world().TakeInputEvents())
        EXPECT_NE(e.control, "f3") << "the overlay key reached the game";
    PressKey(SDL_SCANCODE_F3);
    EXPECT_FALSE(host->frameTimeShown());
}

// Other windows on the test display take the focus when they like; only this test's focus
// events reach the queue.
constexpr Sint32 kTestFocusEvent = 0x7e57;
int OnlyTestFocusEvents(void*, SDL_Event* e) {
    const bool focus =
        e->type == SDL_WINDOWEVENT && (e->window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                                       e->window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
    return !focus || e->window.data1 == kTestFocusEvent;
}
constexpr Uint32 kTestMouse = 7;
int OnlyTestPointerAndFocusEvents(void* data, SDL_Event* e) {
    const bool pointer = e->type == SDL_MOUSEMOTION || e->type == SDL_MOUSEBUTTONDOWN ||
                         e->type == SDL_MOUSEBUTTONUP;
    if (pointer)
        return (e->type == SDL_MOUSEMOTION ? e->motion.which : e->button.which) == kTestMouse;
    return OnlyTestFocusEvents(data, e);
}

TEST_P(Window, LosingTheFocusIsReported) {
    SDL_SetEventFilter(OnlyTestFocusEvents, nullptr);
    host->Step(kFrame);
    Application::SetFocused(true);
    std::vector<bool> heard;
    const int listener = Application::AddFocusListener([&](bool f) { heard.push_back(f); });
    auto push = [&](SDL_WindowEventID event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = Uint8(event);
        e.window.data1 = kTestFocusEvent;
        e.window.windowID = SDL_GetWindowID(host->window());
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        host->PumpEvents();
    };
    push(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_FALSE(Application::focused());
    push(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(Application::focused());
    Application::RemoveFocusListener(listener);
    push(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));  // nothing after the removal
    EXPECT_FALSE(Application::focused());
    SDL_SetEventFilter(nullptr, nullptr);
}

// Touch-only play: whatever the game asks of the cursor, it is hidden and free (the mouse stands
// for a finger, which needs the pointer's real place), and a click and drag in the window are one
// finger's down, move and up while keys reach nothing.
TEST_P(Window, TouchOnlyHidesTheCursorAndTheMouseIsAFinger) {
    // Only this test's pointer and focus: the display's own pointer (warped when the cursor's
    // mode changes) and other windows' focus would move or lift the finger.
    SDL_SetEventFilter(OnlyTestPointerAndFocusEvents, nullptr);
    Application::set_touchOnly(true);
    Cursor::set_lockState(CursorLockMode::Locked);
    Cursor::set_visible(true);
    host->Step(kFrame);
    EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_FALSE);
    EXPECT_EQ(SDL_GetWindowGrab(host->window()), SDL_FALSE);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);

    const Uint32 window = SDL_GetWindowID(host->window());
    auto button = [&](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = window;
        e.button.which = kTestMouse;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    };
    auto motion = [&](int x, int y, int dx) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = window;
        e.motion.which = kTestMouse;
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.xrel = dx;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    };
    auto key = [&](SDL_Scancode code) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = window;
        e.key.keysym.scancode = code;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    };
    const InputSystem& input = world().GetSubsystem<InputSystem>();
    const float ppp = host->metrics().pixelsPerPoint;
    const float h = float(host->metrics().drawableHeight);
    auto finger = [&] { return input.touchscreen().Find(Touchscreen::kMouseFingerId); };

    button(SDL_MOUSEBUTTONDOWN, 100, 50);
    key(SDL_SCANCODE_SPACE);
    host->Step(kFrame);
    ASSERT_NE(finger(), nullptr);
    EXPECT_EQ(finger()->phase, TouchPhase::Began);
    EXPECT_EQ(finger()->position, Vector2(100.0f * ppp, h - 50.0f * ppp));
    motion(130, 50, 30);
    host->Step(kFrame);
    EXPECT_EQ(finger()->phase, TouchPhase::Moved);
    EXPECT_EQ(finger()->deltaPosition, Vector2(30.0f * ppp, 0.0f));
    button(SDL_MOUSEBUTTONUP, 130, 50);
    host->Step(kFrame);
    EXPECT_EQ(finger()->phase, TouchPhase::Ended);
    EXPECT_EQ(input.touchscreen().touches().size(), 1u);
    EXPECT_EQ(input.keyboard().lastUpdate(), 0u);
    EXPECT_EQ(input.mouse().lastUpdate(), 0u);

    // Out of touch-only play the game's lock holds again.
    Application::set_touchOnly(false);
    host->Step(kFrame);
    EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_TRUE);
    Cursor::set_lockState(CursorLockMode::None);
    host->Step(kFrame);
    SDL_SetEventFilter(nullptr, nullptr);
}

}  // namespace
