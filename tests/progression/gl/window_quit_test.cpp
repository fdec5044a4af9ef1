// Closing the window (the close button, Alt+F4 or the desktop's quit) ends the run with the
// profile saved, also a change made after the last frame's save.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/host/window_host.h"
#include "progression/game_manager.h"
#include "progression/profile_persistence.h"
#include "support/display_check.h"
#include "support/world_fixture.h"
#include "test_profile.h"

namespace {

using namespace progression_test;

class WindowQuit : public nba::testing::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        if (auto why = nba::testing::NoDisplayReason()) GTEST_SKIP() << "No display: " << *why;
        ProfilePersistence::Configure(dataDir());
    }
    void TearDown() override {
        host.reset();
        WorldFixture::TearDown();
    }
    // A launch: a window, the authored profile and its manager, one frame run.
    std::shared_ptr<PlayerInfo> Launch() {
        host = std::make_unique<engine::WindowHost>(world());
        engine::WindowOptions o;
        o.width = 320;
        o.height = 240;
        o.vsync = false;
        o.dataFolder = dataDir();
        if (!host->Open(o)) return nullptr;
        ProfilePersistence::Configure(dataDir());
        auto info = Profile(1, 500);
        LoadScene([info](engine::World& w) {
            w.CreateGameObject("GameManager").AddComponent<GameManager>().playerInfo = info;
        });
        host->Step(kFrame);
        return info;
    }
    std::unique_ptr<engine::WindowHost> host;
};

TEST_F(WindowQuit, TheCloseRequestSavesTheProfile) {
    struct Case {
        const char* name;
        SDL_Event event;
    };
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    int money = 600;
    for (Case c : {Case{"quit (Alt+F4, the desktop)", quit}, Case{"close button", close}}) {
        SCOPED_TRACE(c.name);
        auto info = Launch();
        if (!info) GTEST_SKIP() << "No OpenGL window could be opened.";
        // Changed between frames (after the last frame's save), then the window is closed.
        info->Money = ++money;
        if (c.event.type == SDL_WINDOWEVENT)
            c.event.window.windowID = SDL_GetWindowID(host->window());
        ASSERT_EQ(SDL_PushEvent(&c.event), 1);
        const engine::RunSummary run = host->Run({300, kFrame, 60.0f});
        EXPECT_EQ(run.frames, 0u);  // the loop ends at once, without running on
        EXPECT_TRUE(world().quitRequested());
        // The program's way out: the window, then the world.
        host.reset();
        RestartWorld();
        auto relaunched = Launch();
        ASSERT_TRUE(relaunched);
        EXPECT_EQ(relaunched->Money, money);
        host.reset();
        RestartWorld();
    }
}

}  // namespace
