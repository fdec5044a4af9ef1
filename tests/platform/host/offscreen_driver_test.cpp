// The windowed host refuses SDL's drivers that draw nowhere: a window there would leave the
// screen black while the log says a window is open.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/host/window_host.h"
#include "support/world_fixture.h"

namespace {

using namespace engine;

class DriverThatDrawsNowhere : public nba::testing::WorldFixture,
                               public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        const char* old = std::getenv("SDL_VIDEODRIVER");
        saved_ = old ? std::optional<std::string>(old) : std::nullopt;
        ::setenv("SDL_VIDEODRIVER", GetParam(), 1);
        if (SDL_VideoInit(GetParam()) != 0)
            GTEST_SKIP() << "this SDL has no '" << GetParam() << "' driver: " << SDL_GetError();
        SDL_VideoQuit();
    }
    void TearDown() override {
        if (saved_)
            ::setenv("SDL_VIDEODRIVER", saved_->c_str(), 1);
        else
            ::unsetenv("SDL_VIDEODRIVER");
        WorldFixture::TearDown();
    }

private:
    std::optional<std::string> saved_;
};

TEST_P(DriverThatDrawsNowhere, IsNoDisplayAndOpensNoWindow) {
    std::string reason;
    EXPECT_FALSE(WindowHost::DisplayAvailable(&reason));
    EXPECT_NE(reason.find(GetParam()), std::string::npos) << reason;
    // Asked directly, as when the driver changes between the check and the opening.
    WindowHost host(world());
    WindowOptions options;
    options.hidden = true;
    EXPECT_FALSE(host.Open(options));
    EXPECT_FALSE(host.isOpen());
    EXPECT_TRUE(logged(LogType::Error, std::string("only the '") + GetParam() + "' video driver"));
}

INSTANTIATE_TEST_SUITE_P(Drivers, DriverThatDrawsNowhere, ::testing::Values("offscreen", "dummy"),
                         [](const auto& driver) { return std::string(driver.param); });

}  // namespace
