// The windowed host: the screen size, events handed to the world, the cursor lock, the
// frame loop with a screenshot.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/host/window_host.h"
#include "platform/render/render.h"
#include "support/world_fixture.h"

namespace {

using namespace engine;

class Window : public nba::testing::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        const char* x11 = std::getenv("DISPLAY");
        std::string reason = "DISPLAY is not set (run under scripts/with-display)";
        if (!(x11 && *x11) || !WindowHost::DisplayAvailable(&reason))
            GTEST_SKIP() << "No display: " << reason;
        host = std::make_unique<WindowHost>(world());
        WindowOptions o;
        o.width = 400;
        o.height = 300;
        o.vsync = false;
        if (!host->Open(o)) GTEST_SKIP() << "No OpenGL window could be opened.";
    }
    void TearDown() override {
        host.reset();
        WorldFixture::TearDown();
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

}  // namespace
