/*
 * Tests the ad bridge against a host double that records native calls and can be told which
 * methods it offers. Rewarded-video actions wait in RewardCallBackScripts::MyRewardCallBack until
 * the host delivers a reward, so those tests queue with SetAction, deliver, step a frame and then
 * look at what ran. The other checks cover the bridge's single instance across scene loads, and
 * the conversions between seconds and local dates, which depend on the process's TZ.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <limits>

#include "bridge/ad_manager.h"
#include "support/game_fixture.h"

namespace {

using engine::LogType;

class ADManagerTest : public nba::testing::GameFixture {
protected:
    ADManager& ads() { return ADManager::Instance(); }
    // Adds each name comparison as 0 or 1, so a duplicate bridge object would show up as 2.
    int CountNamed(const std::string& name) {
        int n = 0;
        world().ForEachObject([&](engine::GameObject& go) { n += go.name() == name; });
        return n;
    }
    // The message lines written since the last clear.
    std::vector<std::string> Lines() {
        std::vector<std::string> out;
        // Keeps only Message entries, so errors and warnings need their own checks through
        // logged() or Count().
        for (const auto& e : engine::Log::Captured())
            if (e.type == LogType::Message) out.push_back(e.text);
        return out;
    }
};

TEST_F(ADManagerTest, EachCallReachesItsNativeMethodAndThenLogsItsLine) {
    struct Case {
        const char* name;
        std::function<void(ADManager&)> call;
        const char* method;
        std::vector<std::string> lines;
    };
    // The native name can differ from the C++ one: ExitGame calls "Exit", SetAction calls
    // "ShowVideo", and ShowAD calls whatever it is given. An empty list means that the call must
    // log no message at all.
    const std::vector<Case> cases = {
        {"ShowYS", [](ADManager& a) { a.ShowYS(); }, "ShowYS", {"原生调用成功"}},
        {"ShowCtrl", [](ADManager& a) { a.ShowCtrl(); }, "ShowCtrl", {"ShowCtrl调用成功"}},
        {"ShowPause", [](ADManager& a) { a.ShowPause(); }, "ShowPause", {"ShowPause调用成功"}},
        {"ShowStartGame",
         [](ADManager& a) { a.ShowStartGame(); },
         "ShowStartGame",
         {"ShowStartGame调用成功"}},
        {"ShowDie", [](ADManager& a) { a.ShowDie(); }, "ShowDie", {"ShowDie调用成功"}},
        {"CleanPackageData", [](ADManager& a) { a.CleanPackageData(); }, "CleanPackageData", {}},
        {"ExitGame", [](ADManager& a) { a.ExitGame(); }, "Exit", {"退出游戏调用成功"}},
        {"SetAction",
         [](ADManager& a) { a.SetAction([] {}); },
         "ShowVideo",
         {"ShowVideo激励调用成功"}},
        {"ShowAD", [](ADManager& a) { a.ShowAD("Time"); }, "Time", {}},
    };
    auto& bridge = ads();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        native().ClearCalls();
        engine::Log::ClearCapture();
        c.call(bridge);
        // A fatal check, because the next lines index calls()[0].
        ASSERT_EQ(native().calls().size(), 1u);
        EXPECT_EQ(native().calls()[0].method, c.method);
        EXPECT_TRUE(native().calls()[0].arguments.empty());
        EXPECT_EQ(Lines(), c.lines);
    }
}

TEST_F(ADManagerTest, GeneralFormsPassTheirStringAsTheNativeArgument) {
    // The number matches how many strings the native method is called with: one for Share below,
    // and one for the last ShowVideo call.
    native().Provide("ShowVideo", 1);
    native().Provide("Share", 1);
    ads().ShowAD("Share", "level 2");
    // With three strings the last two are dropped and the host gets no argument. Only a fourth
    // string, "coins" below, is passed on.
    ads().ShowVideo("ShowVideo", "ignored", "ignored");
    ads().ShowVideo("ShowVideo", "ignored", "ignored", "coins");
    ASSERT_EQ(native().calls().size(), 3u);
    EXPECT_EQ(native().calls()[0].arguments, (std::vector<std::string>{"level 2"}));
    EXPECT_TRUE(native().calls()[1].arguments.empty());
    EXPECT_EQ(native().calls()[2].arguments, (std::vector<std::string>{"coins"}));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Share", "ShowVideo激励调用成功", "ShowVideo",
                                                 "ShowVideo激励调用成功"}));
}

TEST_F(ADManagerTest, MethodTheHostLacksStopsTheCallBeforeItsLogLine) {
    native().Withdraw("ShowDie", 0);
    auto& bridge = ads();
    engine::Log::ClearCapture();
    // The exception reaches the caller, so code placed after a bridge call does not run when the
    // host lacks the method.
    EXPECT_THROW(bridge.ShowDie(), engine::NativeMethodNotFound);
    EXPECT_FALSE(logged(LogType::Message, "ShowDie调用成功"));
    EXPECT_TRUE(logged(LogType::Error, "'ShowDie'"));
}

TEST_F(ADManagerTest, InstanceCreatesOneBridgeThatOutlivesSceneLoads) {
    // A menu button that asks for an interstitial and loads a map in the same frame.
    struct PlayButton : engine::Component {
        // Limits each button to one press, made in its first Update.
        bool pressed = false;
        void Update() override {
            if (pressed) return;
            pressed = true;
            ADManager::Instance().ShowYS();
            engine::World::current().scenes().LoadScene(0);
        }
    };
    LoadScene([](engine::World& w) { w.CreateGameObject("Play").AddComponent<PlayButton>(); });
    // Building the scene makes no bridge; the first Instance() call, inside the button's Update,
    // does. It is therefore created in the very frame whose scene is about to be replaced.
    EXPECT_EQ(CountNamed("ShowADManager"), 0);
    step();
    ASSERT_TRUE(ADManager::instance);
    ADManager* first = ADManager::instance.get();
    EXPECT_EQ(&ads(), first);
    EXPECT_EQ(CountNamed("ShowADManager"), 1);
    // After another load, the same address together with a count of one shows that the object was
    // kept, not destroyed and made again.
    world().scenes().LoadScene(0);
    step(2);
    EXPECT_EQ(&ads(), first);
    EXPECT_EQ(CountNamed("ShowADManager"), 1);
    EXPECT_TRUE(world().survivesLoads(first->gameObject()));
    EXPECT_TRUE(logged(LogType::Message, "不可删除单例广告类生成完毕"));
}

class RewardQueueTest : public ADManagerTest {
protected:
    std::vector<std::string> ran;
    // The text is copied into the closure, because the action runs long after the caller's
    // temporary string is gone.
    std::function<void()> Note(std::string what) {
        return [this, what] { ran.push_back(what); };
    }
    // Steps a frame after delivering, so the checks that follow see the state once both are done.
    void Reward() {
        native().DeliverReward();
        step();
    }
};

TEST_F(RewardQueueTest, RewardWithNothingWaitingDoesNothing) {
    ads();
    step();
    Reward();
    EXPECT_TRUE(ran.empty());
    // Neither count can be negative, so a zero sum means that there was no exception and no
    // warning.
    EXPECT_EQ(engine::Log::Count(LogType::Exception) + engine::Log::Count(LogType::Warning), 0);
}

// Each SetAction shows its own video, yet a single reward empties the whole queue: "coins" and
// "xp" both run on the first one, and the second finds nothing left.
TEST_F(RewardQueueTest, OneRewardRunsEveryWaitingActionInOrderOnce) {
    ads().SetAction(Note("coins"));
    ads().SetAction(Note("xp"));
    EXPECT_EQ(native().CountOf("ShowVideo"), 2);
    EXPECT_TRUE(ran.empty());
    Reward();
    EXPECT_EQ(ran, (std::vector<std::string>{"coins", "xp"}));
    EXPECT_TRUE(RewardCallBackScripts::MyRewardCallBack.empty());
    Reward();
    EXPECT_EQ(ran.size(), 2u);
}

// Nothing tells the queue that a video was declined, so "revive" stays and runs on the reward
// earned for "weapon".
TEST_F(RewardQueueTest, DeclinedVideoLeavesItsActionInFrontOfTheNextOne) {
    ads().SetAction(Note("revive"));
    step(5);  // the video ends without reward
    ads().SetAction(Note("weapon"));
    Reward();
    EXPECT_EQ(ran, (std::vector<std::string>{"revive", "weapon"}));
}

TEST_F(RewardQueueTest, ActionWhoseObjectIsGoneIsSkippedAndTheOthersRun) {
    auto& pickup = world().CreateGameObject("Pickup");
    ads().SetAction(Note("first"));
    // This form ties the action to an object, and the action is dropped if that object no longer
    // exists when the reward comes.
    ads().SetAction(pickup, Note("pickup"));
    ads().SetAction(Note("last"));
    engine::Destroy(&pickup);
    step();
    Reward();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "last"}));
}

TEST_F(RewardQueueTest, FailingActionIsLoggedAndTheOthersStillRun) {
    engine::Ref<engine::GameObject> gone;
    // The reference was never set, so using it throws inside the action. The exception must be
    // caught per action, or "after" would be lost.
    ads().SetAction([gone] { gone->SetActive(false); });
    ads().SetAction(Note("after"));
    Reward();
    EXPECT_EQ(ran, (std::vector<std::string>{"after"}));
    EXPECT_TRUE(logged(LogType::Exception, "RewardCallBack"));
}

// The queue changes while it is being run. An action added during a reward must not join that same
// pass, or "second" would run without its video being rewarded.
TEST_F(RewardQueueTest, ActionAskingForAnotherVideoKeepsThatOneForTheNextReward) {
    ads().SetAction([this] {
        ran.push_back("first");
        ads().SetAction(Note("second"));
    });
    Reward();
    EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
    Reward();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
}

TEST_F(RewardQueueTest, WaitingActionsSurviveSceneLoads) {
    LoadScene([](engine::World&) {});
    ads().SetAction(Note("kept"));
    world().scenes().LoadScene(0);
    step(2);
    Reward();
    EXPECT_EQ(ran, (std::vector<std::string>{"kept"}));
}

TEST(ADManagerTimeTest, TimeStampCountsFromEightInTheMorningAndRounds) {
    using namespace std::chrono;
    const auto at = [](int y, unsigned m, unsigned d, int h, int min, int s, int ms) {
        return ADManager::LocalDateTime{local_days{year{y} / month{m} / day{d}} + hours{h} +
                                        minutes{min} + seconds{s} + milliseconds{ms}};
    };
    // Zero is 08:00 on 1 January 1970 in local time, whatever TZ says. The remainder is rounded to
    // the nearest second: 1.6 s gives 2 and 1.4 s gives 1.
    EXPECT_EQ(ADManager::GetTimeStamp(at(1970, 1, 1, 8, 0, 0, 0)), 0);
    EXPECT_EQ(ADManager::GetTimeStamp(at(1970, 1, 1, 8, 0, 1, 600)), 2);
    EXPECT_EQ(ADManager::GetTimeStamp(at(1970, 1, 1, 8, 0, 1, 400)), 1);
    EXPECT_EQ(ADManager::GetTimeStamp(at(2020, 1, 1, 8, 0, 0, 0)), 1577836800);
}

TEST(ADManagerTimeTest, DateTimeIsTheLocalTimeOfTheSeconds) {
    const char* old = std::getenv("TZ");
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    const std::string saved = old ? old : "";
    setenv("TZ", "UTC-8", 1);  // POSIX spelling of eight hours east of UTC
    tzset();
    using namespace std::chrono;
    // 1577836800 is midnight UTC on 1 January 2020, which is 08:00 eight hours to the east.
    const auto expected = local_days{year{2020} / January / 1} + hours{8};
    EXPECT_EQ(ADManager::GetDateTime(int64_t(1577836800)), expected);
    EXPECT_EQ(ADManager::GetDateTime(std::string_view("1577836800")), expected);
    // Seen from UTC+8 the two conversions undo each other.
    EXPECT_EQ(ADManager::GetTimeStamp(*ADManager::GetDateTime(int64_t(123456789))), 123456789);
    // Puts the zone back for later tests in this process, telling an unset TZ from an empty one.
    // The checks above are non-fatal, so a failed comparison still gets here.
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    // Text must be a number as a whole: "12a" is refused, not read as 12.
    EXPECT_EQ(ADManager::GetDateTime(std::string_view("12a")), std::nullopt);
    EXPECT_EQ(ADManager::GetDateTime(std::string_view("")), std::nullopt);
}

// The calendar holds the years -32767 to 32767; seconds beyond them are refused, not wrapped.
TEST(ADManagerTimeTest, DatesOutsideTheCalendarAreRefused) {
    const char* old = std::getenv("TZ");
    const std::string saved = old ? old : "";
    // In UTC the local year changes exactly at the two constants below; another zone would shift
    // both edges by its offset.
    setenv("TZ", "UTC", 1);
    tzset();
    using namespace std::chrono;
    constexpr int64_t kFirstOf32768 = 971890963200;         // 32768-01-01 00:00 UTC
    constexpr int64_t kFirstOfMinus32767 = -1096193779200;  // -32767-01-01 00:00 UTC
    struct Case {
        int64_t seconds;
        std::optional<ADManager::LocalDateTime> expected;
    };
    // Each edge is tried with the second on its other side. 1 << 40 seconds is about 34,800 years,
    // which lands near the year 36812.
    const Case cases[] = {
        {kFirstOf32768 - 1,
         local_days{year{32767} / December / 31} + hours{23} + minutes{59} + seconds{59}},
        {kFirstOf32768, std::nullopt},
        {kFirstOfMinus32767, local_days{year{-32767} / January / 1}},
        {kFirstOfMinus32767 - 1, std::nullopt},
        {int64_t(1) << 40, std::nullopt},  // a year beyond 32767 that fits an int
        {std::numeric_limits<int64_t>::max(), std::nullopt},
        {std::numeric_limits<int64_t>::min(), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        // Cleared for each case, so an error logged for an earlier refusal cannot satisfy or spoil
        // this one.
        engine::Log::ClearCapture();
        EXPECT_EQ(ADManager::GetDateTime(c.seconds), c.expected);
        EXPECT_EQ(engine::Log::Contains(engine::LogType::Error, "outside the dates"),
                  !c.expected.has_value());
    }
    EXPECT_EQ(ADManager::GetDateTime(std::string_view("971890963200")), std::nullopt);
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

}  // namespace
