// The windowed host: the screen size, events handed to the world, the cursor lock, the
// frame loop with a screenshot, the desktop keys (F3, F11, F12) and the focus.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/host/window_host.h"
#include "platform/render/render.h"
#include "support/display_check.h"
#include "support/world_fixture.h"

namespace {

using namespace engine;

class Window : public nba::testing::WorldFixture {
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
        if (!host->Open(o)) GTEST_SKIP() << "No OpenGL window could be opened.";
    }
    void TearDown() override {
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

TEST_F(Window, ReportsItsSizeAndUsesTheGlBackend) {
    EXPECT_EQ(Screen::width(), host->metrics().drawableWidth);
    EXPECT_EQ(Screen::height(), host->metrics().drawableHeight);
    EXPECT_EQ(Screen::width(), int(400 * host->metrics().pixelsPerPoint));
    EXPECT_STREQ(world().GetSubsystem<RenderSystem>().backend().name(), "opengl");
    EXPECT_EQ(Application::platform(), "desktop");
}

TEST_F(Window, HandsEventsToTheWorld) {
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

TEST_F(Window, AppliesTheCursorLockEachFrame) {
    Cursor::set_lockState(CursorLockMode::Locked);
    host->Step(1.0f / 60.0f);
    EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_TRUE);
    Cursor::set_lockState(CursorLockMode::None);
    host->Step(1.0f / 60.0f);
    EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_FALSE);
}

TEST_F(Window, RunsFramesAndWritesTheLastOneAsAPng) {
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

TEST_F(Window, F11TogglesFullScreenAndTheWindowFollowsTheSetting) {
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

TEST_F(Window, F12SavesAScreenshotIntoTheDataFolder) {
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

TEST_F(Window, TheDesktopKeysAreNotTheGames) {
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

TEST_F(Window, LosingTheFocusIsReported) {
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

}  // namespace
