/*
 * Tests the traffic between the game and its native platform: calls go out by method name through
 * the current host, and replies come back as messages to named scene objects when the next frame
 * starts. One group of tests uses a host that records calls and answers on request, the other a
 * desktop host that shows cards to grant, decline or close. The current host is global state, so a
 * test installs its host first, then makes the calls, then steps frames to let replies arrive.
 * Tear-down sets the host back to null.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/native/desktop_native_host.h"
#include "platform/native/recording_native_host.h"
#include "support/refused_native_calls.h"
#include "support/world_fixture.h"

namespace {

using namespace engine;

// Stands in for a scene object that receives native messages.
class Receiver : public Component {
public:
    // Each message is kept as "method(argument)" in order of arrival, so one comparison checks the
    // names, arguments, order and number of messages.
    std::vector<std::string> received;
    explicit Receiver(std::vector<std::string> methods) {
        for (auto& m : methods) {
            // The name is captured by value because the list it comes from ends with the
            // constructor, while the handler runs later.
            RegisterMethod(m, Method([this, m](const std::string& arg) {
                               received.push_back(m + "(" + arg + ")");
                           }));
        }
    }
};

class NativeHostTest : public nba::testing::WorldFixture {
protected:
    void TearDown() override {
        // Uninstalls the host before the world is torn down. Null is a valid setting: calls then
        // go to a fallback that only logs the standard ones.
        NativeHost::Use(nullptr);
        WorldFixture::TearDown();
    }
    // A reply finds its target by object name and method name, so both must match what the call
    // under test passes or expects.
    Receiver& MakeReceiver(const std::string& name, std::vector<std::string> methods) {
        return world().CreateGameObject(name).AddComponent<Receiver>(std::move(methods));
    }
};

TEST_F(NativeHostTest, RecorderKeepsCallsAndArgumentsInOrder) {
    RecordingNativeHost host;
    NativeHost::Use(&host);
    NativeHost::Current().Call("ShowYS");
    NativeHost::Current().Call("SetPolicy", "PolicyBtn", "setPolicy", "-1");
    ASSERT_EQ(host.calls().size(), 2u);
    EXPECT_EQ(host.methodNames(), (std::vector<std::string>{"ShowYS", "SetPolicy"}));
    EXPECT_EQ(host.calls()[1].arguments,
              (std::vector<std::string>{"PolicyBtn", "setPolicy", "-1"}));
    EXPECT_EQ(host.CountOf("ShowYS"), 1);
}

TEST_F(NativeHostTest, UnknownMethodOrArgumentListIsLoggedAndStopsTheCaller) {
    RecordingNativeHost host;
    NativeHost::Use(&host);
    // SetUp for the first refusal: ShowDie without arguments is a known call until it is
    // withdrawn. The others fail on an unknown name or on the number of arguments, as ShowYS takes
    // none and SetEmail needs some.
    host.Withdraw("ShowDie", 0);
    nba::testing::ExpectRefused(
        {{"ShowDie", 0}, {"NoSuchMethod", 0}, {"ShowYS", 1}, {"SetEmail", 0}});
    // A refused call must not leave a record behind.
    EXPECT_TRUE(host.calls().empty());
}

TEST_F(NativeHostTest, WithoutAHostStandardCallsAreOnlyLogged) {
    NativeHost::Use(nullptr);
    EXPECT_NO_THROW(NativeHost::Current().Call("ShowVideo"));
    EXPECT_TRUE(logged(LogType::Message, "'ShowVideo'"));
    // Even without a host an unknown name throws, so a misspelt call does not pass for a logged
    // one.
    EXPECT_THROW(NativeHost::Current().Call("Bogus"), NativeMethodNotFound);
}

TEST_F(NativeHostTest, RecorderRepliesArriveAtTheNextFrameStart) {
    RecordingNativeHost host;
    NativeHost::Use(&host);
    auto& ads = MakeReceiver("ShowADManager", {"RewardCallBack"});
    auto& policy = MakeReceiver("PolicyBtn", {"setPolicy"});
    // A query carries its own return address: the object, the method to call on it, and a test
    // value.
    NativeHost::Current().Call("SetPolicy", "PolicyBtn", "setPolicy", "-1");
    host.DeliverReward();
    EXPECT_TRUE(host.AnswerLastQuery("SetPolicy", "7"));
    // No SetEmail query was made, so there is no address to answer to and the result is false.
    EXPECT_FALSE(host.AnswerLastQuery("SetEmail", "7"));
    // Replies are queued, not delivered from inside the call; the receiver sees nothing until the
    // frame below starts.
    EXPECT_TRUE(ads.received.empty());
    step();
    EXPECT_EQ(ads.received, (std::vector<std::string>{"RewardCallBack()"}));
    EXPECT_EQ(policy.received, (std::vector<std::string>{"setPolicy(7)"}));
}

// Names are matched exactly, so "Grant" is not "grant". The loop checks that ToString and
// ParseAdsMode undo each other for the four modes.
TEST(AdsModeTest, ParsesTheFourModesOnly) {
    EXPECT_EQ(ParseAdsMode("quick"), AdsMode::Quick);
    EXPECT_EQ(ParseAdsMode("interactive"), AdsMode::Interactive);
    EXPECT_EQ(ParseAdsMode("grant"), AdsMode::Grant);
    EXPECT_EQ(ParseAdsMode("decline"), AdsMode::Decline);
    EXPECT_EQ(ParseAdsMode("Grant"), std::nullopt);
    EXPECT_EQ(ParseAdsMode(""), std::nullopt);
    for (AdsMode m : {AdsMode::Quick, AdsMode::Interactive, AdsMode::Grant, AdsMode::Decline})
        EXPECT_EQ(ParseAdsMode(ToString(m)), m);
}

class DesktopHostTest : public NativeHostTest {
protected:
    // The returned reference is good until the next Install or the tear-down, since the fixture
    // owns the host and replaces it.
    DesktopNativeHost& Install(AdsMode mode, float countdown = 1.0f) {
        DesktopNativeSettings settings;
        settings.rewardedCountdownSeconds = countdown;
        host_ = std::make_unique<DesktopNativeHost>(mode, settings);
        NativeHost::Use(host_.get());
        return *host_;
    }
    void TearDown() override {
        // The base class goes first because it clears the global pointer; freeing the host before
        // that would leave the pointer dangling while the world is torn down.
        NativeHostTest::TearDown();
        host_.reset();
    }
    std::unique_ptr<DesktopNativeHost> host_;
};

// Cards queue up: the first call shows at once and the second waits, and waitingCards leaves out
// the one on show. Neither kind here can be granted or declined, and closing one brings up the
// next until none is left and PressClose returns false.
TEST_F(DesktopHostTest, InterstitialAndPageCardsCloseWithTheirButton) {
    auto& host = Install(AdsMode::Interactive);
    NativeHost::Current().Call("ShowDie");
    NativeHost::Current().Call("Policy");
    ASSERT_NE(host.card(), nullptr);
    EXPECT_EQ(host.card()->kind, SimulatorCardKind::Interstitial);
    EXPECT_EQ(host.waitingCards(), 1u);
    EXPECT_FALSE(host.PressGrant());
    EXPECT_FALSE(host.PressDecline());
    EXPECT_TRUE(host.PressClose());
    ASSERT_NE(host.card(), nullptr);
    EXPECT_EQ(host.card()->kind, SimulatorCardKind::Page);
    EXPECT_EQ(host.card()->title, "隐私政策");
    EXPECT_TRUE(host.PressClose());
    EXPECT_EQ(host.card(), nullptr);
    EXPECT_FALSE(host.PressClose());
}

TEST_F(DesktopHostTest, QuickModePassesInterstitialsButKeepsWhatThePlayerAskedFor) {
    auto& host = Install(AdsMode::Quick);
    for (const char* interstitial : {"ShowYS", "ShowStartGame", "ShowDie", "Time"}) {
        SCOPED_TRACE(interstitial);
        // Cleared in each round, so the message found below must come from this call and not from
        // an earlier one.
        Log::ClearCapture();
        NativeHost::Current().Call(interstitial);
        EXPECT_EQ(host.card(), nullptr);
        EXPECT_TRUE(logged(LogType::Message, std::string("'") + interstitial + "' passed at once"));
    }
    NativeHost::Current().Call("ShowVideo");
    NativeHost::Current().Call("Policy");
    ASSERT_NE(host.card(), nullptr);
    EXPECT_EQ(host.card()->kind, SimulatorCardKind::RewardedVideo);
    // Twice the one-second countdown, so the card is still there because nobody pressed, not
    // because time was short.
    advance(2.0f);
    // Nobody presses for the player: the video waits for its confirmation.
    ASSERT_NE(host.card(), nullptr);
    EXPECT_TRUE(host.PressGrant());
    ASSERT_NE(host.card(), nullptr);
    EXPECT_EQ(host.card()->kind, SimulatorCardKind::Page);
}

// A rewarded video cannot be closed, only granted or declined, and granting is refused until the
// countdown has run out.
TEST_F(DesktopHostTest, RewardedCardGrantsOnlyAfterItsCountdown) {
    auto& host = Install(AdsMode::Interactive, 1.0f);
    auto& ads = MakeReceiver("ShowADManager", {"RewardCallBack"});
    NativeHost::Current().Call("ShowVideo");
    ASSERT_NE(host.card(), nullptr);
    EXPECT_EQ(host.card()->kind, SimulatorCardKind::RewardedVideo);
    EXPECT_FALSE(host.PressClose());
    EXPECT_FALSE(host.PressGrant());
    advance(0.5f);
    EXPECT_FALSE(host.canGrant());
    // The countdown is real time: a paused game does not hold it back.
    Time::set_timeScale(0.0f);
    // 0.5 and 0.6 seconds make 1.1, just past the one-second countdown.
    advance(0.6f);
    EXPECT_TRUE(host.canGrant());
    EXPECT_TRUE(host.PressGrant());
    EXPECT_EQ(host.card(), nullptr);
    // The grant only queues the reward; the receiver gets it at the start of this frame.
    step();
    EXPECT_EQ(ads.received, (std::vector<std::string>{"RewardCallBack()"}));
}

TEST_F(DesktopHostTest, DeclinedVideoSendsNothing) {
    // With no countdown, a grant would be possible at once, so the missing reward is due to the
    // refusal alone.
    auto& host = Install(AdsMode::Interactive, 0.0f);
    auto& ads = MakeReceiver("ShowADManager", {"RewardCallBack"});
    NativeHost::Current().Call("ShowVideo");
    EXPECT_TRUE(host.PressDecline());
    // Several frames, to catch a reward that arrives late.
    step(3);
    EXPECT_TRUE(ads.received.empty());
}

TEST_F(DesktopHostTest, UnattendedModesAnswerWithoutAPerson) {
    struct Case {
        AdsMode mode;
        int rewards;
    };
    // Both modes must leave no card behind; they differ in whether the reward is sent, once or not
    // at all.
    for (const Case& c : {Case{AdsMode::Grant, 1}, Case{AdsMode::Decline, 0}}) {
        SCOPED_TRACE(ToString(c.mode));
        auto& host = Install(c.mode, 0.5f);
        auto& ads = MakeReceiver("ShowADManager", {"RewardCallBack"});
        NativeHost::Current().Call("ShowYS");
        NativeHost::Current().Call("ShowVideo");
        // Interstitials close at once; a granted video runs its countdown first.
        if (c.mode == AdsMode::Grant) {
            ASSERT_NE(host.card(), nullptr);
            EXPECT_EQ(host.card()->kind, SimulatorCardKind::RewardedVideo);
        } else {
            EXPECT_EQ(host.card(), nullptr);
        }
        // Covers the half-second countdown and leaves frames over for the reward to be delivered.
        advance(1.0f);
        EXPECT_EQ(host.card(), nullptr);
        EXPECT_EQ(int(ads.received.size()), c.rewards);
        // Each round makes its own receiver under the same name, so the old one has to go or the
        // next reward could reach the wrong object. The extra frame lets the removal take effect.
        Destroy(&ads.gameObject());
        step();
    }
}

TEST_F(DesktopHostTest, ComplianceQueriesAreAnsweredFromSettings) {
    DesktopNativeSettings settings;
    // This replaces the whole table of replies, defaults included, which is what leaves SetPolicy
    // without an entry.
    settings.replies = {{"SetEmail", "12345"}};
    host_ = std::make_unique<DesktopNativeHost>(AdsMode::Interactive, settings);
    NativeHost::Use(host_.get());
    auto& email = MakeReceiver("Email", {"setEmail"});
    auto& policy = MakeReceiver("Policy", {"setPolicy"});
    NativeHost::Current().Call("SetEmail", "Email", "setEmail", "-1");
    // No configured reply: the query's own test value comes back.
    NativeHost::Current().Call("SetPolicy", "Policy", "setPolicy", "-1");
    step();
    EXPECT_EQ(email.received, (std::vector<std::string>{"setEmail(12345)"}));
    EXPECT_EQ(policy.received, (std::vector<std::string>{"setPolicy(-1)"}));
}

// Each value falls back on its own: a negative countdown or a reply that is not text gives way to
// the default with a warning. Text that is not JSON, or JSON that is not an object, leaves all the
// defaults in place.
TEST_F(DesktopHostTest, SettingsFileOverridesDefaultsAndBadValuesFallBack) {
    const auto file = dataDir() / DesktopNativeSettings::kFileName;
    struct Case {
        const char* text;
        float countdown;
        std::string emailReply;
        bool warned;
    };
    const DesktopNativeSettings defaults;
    for (const Case& c : {
             Case{R"({"rewardedCountdownSeconds": 2, "replies": {"SetEmail": "help"}})", 2.0f,
                  "help", false},
             Case{R"({"rewardedCountdownSeconds": -3, "replies": {"SetEmail": 5}})",
                  defaults.rewardedCountdownSeconds, defaults.replies.at("SetEmail"), true},
             Case{"{not json", defaults.rewardedCountdownSeconds, defaults.replies.at("SetEmail"),
                  true},
             Case{"[1, 2]", defaults.rewardedCountdownSeconds, defaults.replies.at("SetEmail"),
                  true},
         }) {
        SCOPED_TRACE(c.text);
        Log::ClearCapture();
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Load reads it; opening it also empties what the previous case wrote.
        std::ofstream(file) << c.text;
        const auto s = DesktopNativeSettings::Load(file);
        EXPECT_FLOAT_EQ(s.rewardedCountdownSeconds, c.countdown);
        EXPECT_EQ(s.replies.at("SetEmail"), c.emailReply);
        // No case mentions SetPolicy, so its default must survive: replies from the file are
        // merged in by name and do not replace the table.
        EXPECT_EQ(s.replies.at("SetPolicy"), defaults.replies.at("SetPolicy"));
        EXPECT_EQ(Log::Count(LogType::Warning) > 0, c.warned);
    }
    // A file that is not there is the normal case, not an error: the defaults apply and nothing is
    // warned about.
    std::filesystem::remove(file);
    Log::ClearCapture();
    EXPECT_FLOAT_EQ(DesktopNativeSettings::Load(file).rewardedCountdownSeconds,
                    defaults.rewardedCountdownSeconds);
    EXPECT_EQ(Log::Count(LogType::Warning), 0);
}

// Exit only raises the world's quit request, so the test carries on and can still check that an
// unknown name throws with this host too.
TEST_F(DesktopHostTest, ExitQuitsAndUnknownMethodsStopTheCaller) {
    Install(AdsMode::Interactive);
    NativeHost::Current().Call("Exit");
    EXPECT_TRUE(world().quitRequested());
    EXPECT_THROW(NativeHost::Current().Call("ShowBanner"), NativeMethodNotFound);
}

}  // namespace
