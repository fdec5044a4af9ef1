/*
 * Drives the desktop ad cards through their on-screen view: a native call gives the host a card,
 * the next step lets the view show it, and pressing a button in the view acts on the host. The
 * fixture installs its host before it loads an empty scene. Host state changes at once but the
 * screen follows a frame later, so tests step before they read the view.
 */
#include <gtest/gtest.h>

#include "platform/native/desktop_ads_card_view.h"
#include "platform/native/desktop_native_host.h"
#include "support/world_fixture.h"

namespace {

using namespace engine;

class DesktopCardViewTest : public nba::testing::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        DesktopNativeSettings settings;
        settings.rewardedCountdownSeconds = 1.0f;
        host = std::make_unique<DesktopNativeHost>(AdsMode::Interactive, settings);
        NativeHost::Use(host.get());
        LoadScene([](World&) {});
    }
    // The world goes down while the host is still installed. The pointer is cleared afterwards,
    // before the host member is destroyed.
    void TearDown() override {
        WorldFixture::TearDown();
        NativeHost::Use(nullptr);
    }
    DesktopAdsCardView* view() { return FindObjectOfType<DesktopAdsCardView>(true); }
    static bool Shown(const Ref<Button>& b) { return b->gameObject().activeInHierarchy(); }

    std::unique_ptr<DesktopNativeHost> host;
};

TEST_F(DesktopCardViewTest, InterstitialShowsOnlyACloseButtonThatClosesIt) {
    NativeHost::Current().Call("ShowPause");
    step();
    ASSERT_NE(view(), nullptr);
    EXPECT_TRUE(view()->screen->activeInHierarchy());
    EXPECT_EQ(view()->title->text(), "广告");
    EXPECT_TRUE(Shown(view()->closeButton));
    EXPECT_FALSE(Shown(view()->grantButton));
    EXPECT_FALSE(Shown(view()->declineButton));
    view()->closeButton->Press();
    EXPECT_EQ(host->card(), nullptr);
    step();
    EXPECT_FALSE(view()->screen->activeInHierarchy());
}

// The early press must leave the card in place. The 1.1 seconds then outlast the 1 second
// countdown, and the closing steps let the reward message arrive and the screen hide.
TEST_F(DesktopCardViewTest, RewardedCardCountsDownThenItsGrantButtonPays) {
    struct Ads : Component {
        int rewards = 0;
        Ads() {
            RegisterMethod("RewardCallBack", [this] { ++rewards; });
        }
    };
    auto& ads = world().CreateGameObject("ShowADManager").AddComponent<Ads>();
    NativeHost::Current().Call("ShowVideo");
    step();
    auto* v = view();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(Shown(v->grantButton));
    EXPECT_TRUE(Shown(v->declineButton));
    EXPECT_FALSE(Shown(v->closeButton));
    EXPECT_EQ(v->body->text(), "1 秒后可领取奖励");
    v->grantButton->Press();  // not yet
    EXPECT_NE(host->card(), nullptr);
    advance(1.1f);
    EXPECT_TRUE(v->grantButton->interactable());
    v->grantButton->Press();
    step(2);
    EXPECT_EQ(ads.rewards, 1);
    EXPECT_FALSE(v->screen->activeInHierarchy());
}

// The first card is never closed, so the second queues behind it. The waiting count of 1 leaves
// out the card on show.
TEST_F(DesktopCardViewTest, OneViewSurvivesSceneLoads) {
    NativeHost::Current().Call("ShowYS");
    step();
    DesktopAdsCardView* first = view();
    world().scenes().LoadScene(0);
    step();
    NativeHost::Current().Call("ShowYS");
    step();
    EXPECT_EQ(view(), first);
    EXPECT_EQ(FindObjectsOfType<DesktopAdsCardView>(true).size(), 1u);
    EXPECT_EQ(host->waitingCards(), 1u);
}

}  // namespace
