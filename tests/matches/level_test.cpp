/*
 * Plays matches in simulated time and checks what the player would see and be credited. The tests
 * load a map with the settings they care about, let time pass and read panels, labels, actor
 * lists, the profile and the recorded native calls. Waits are chosen to fall just before and just
 * after a threshold, which pins the countdown, the page delay and the minute before the weapon
 * offer from both sides. The end of a match and the offer stop game time, so a test that plays on
 * afterwards has to set the scale back or close the offer.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "actors/humman.h"
#include "actors/nextbot.h"
#include "frontend/next_bot_info.h"
#include "level_fixture.h"

namespace nba::testing {
namespace {

using engine::Time;

// Adds nothing of its own: TEST_F names the suite after the fixture class, and the parameterized
// suite further down shares the same base.
class LevelTest : public LevelFixture {};

TEST_F(LevelTest, AFirstRunIsTheTutorialWithoutActorsOrClock) {
    LoadLevel({.tutorialDone = false});
    frames();
    EXPECT_TRUE(level().Tutorial);
    EXPECT_TRUE(shown(level().TutorialPanl));
    EXPECT_TRUE(level().TutorialAI->gameObject().activeSelf());
    EXPECT_TRUE(level().CurrNextbot.empty());
    EXPECT_TRUE(level().CurrHumman.empty());
    // Only the tutorial's target is a nextbot; no human at all.
    EXPECT_EQ(engine::FindObjectsOfType<Nextbot>().size(), 1u);
    EXPECT_TRUE(engine::FindObjectsOfType<Humman>().empty());
    // Well past the six seconds the countdown takes in a match, so a clock started by mistake
    // would show by now.
    seconds(10.0f);
    EXPECT_FALSE(shown(level().StartTimerPanl));
    EXPECT_FALSE(shown(level().RoundTimerPanl));
    // The untouched starting value of the round clock, the one a match shows as 4:10.
    EXPECT_EQ(level().TimeLeft, 250);
    EXPECT_EQ(level().RoundTimeTitle->text(), "");
}

TEST_F(LevelTest, TheModeChoosesThePlayerBodyAndItsControls) {
    // Both modes run in one test; each load replaces the map, so nothing of the first body's state
    // is left in level().
    for (const PlayerEnum mode : {PlayerEnum::Hunman, PlayerEnum::Nextbots}) {
        LoadLevel({.mode = mode});
        frames();
        const bool human = mode == PlayerEnum::Hunman;
        EXPECT_EQ(shown(level().player), human);
        EXPECT_EQ(shown(level().Nextbotplayer), !human);
        EXPECT_EQ(shown(level().PlayerButton), human);
        EXPECT_EQ(shown(level().NextbotButton), !human);
        // Humans react to the player's nextbot body only in that mode.
        for (const auto& h : level().CurrHumman) {
            EXPECT_EQ(bool(h->NextPlayer), !human);
        }
    }
}

// The frame after the load puts each check shortly after a digit has changed, not on the boundary
// itself. Six digits of one second each make six seconds, and StartGame must still be false while
// "0" is showing.
TEST_F(LevelTest, TheCountdownShowsEachDigitForASecondThenTheClockStarts) {
    LoadLevel();
    frames();
    EXPECT_TRUE(shown(level().StartTimerPanl));
    for (const char* digit : {"5", "4", "3", "2", "1", "0"}) {
        SCOPED_TRACE(digit);
        EXPECT_EQ(level().TimeTitle->text(), digit);
        EXPECT_FALSE(level().StartGame);
        seconds(1.0f);
    }
    EXPECT_TRUE(level().StartGame);
    EXPECT_FALSE(shown(level().StartTimerPanl));
    EXPECT_TRUE(shown(level().RoundTimerPanl));
    // The round label is read one frame after the start; 250 seconds are 4 * 60 + 10.
    frames();
    EXPECT_EQ(level().RoundTimeTitle->text(), "4:10");
}

// ClockText is static and needs no map, so this is a plain TEST. For 65 the minutes are 65 / 60 =
// 1 and the remaining 5 is padded to "05"; negative input is held at "0:00".
TEST(LevelClock, ReadsMinutesAndTwoDigitSeconds) {
    struct Case {
        int seconds;
        const char* text;
    };
    for (const Case c : {Case{250, "4:10"}, Case{65, "1:05"}, Case{60, "1:00"}, Case{59, "0:59"},
                         Case{0, "0:00"}, Case{-3, "0:00"}}) {
        EXPECT_EQ(Level::ClockText(c.seconds), c.text) << c.seconds;
    }
}

TEST_F(LevelTest, TheEndTextAndTheCreditAgree) {
    for (const int kills : {0, 3}) {
        SCOPED_TRACE(kills);
        // The profile outlives the load, so the second turn of the loop would otherwise start with
        // what the first one earned.
        profile().Money = 1000;
        profile().PlayerXP = 0;
        LoadLevel();
        // The clock needs no 250 seconds to show its end: start it near zero.
        level().TimeLeft = 3;
        // Out of the nextbots' reach: only the end of the match asks for ShowDie here.
        frames();
        level().player->SetActive(false);
        // The countdown ends after about 6 seconds and three more remain on the clock, so the
        // match ends near second 9. This stops at 6.5, with play under way.
        seconds(6.5f);
        manager().CurrKill = kills;
        // Drops calls recorded during start-up, so the counts below cover only the end of the
        // match.
        native().ClearCalls();
        // Brings the total to 9.7 seconds, past the end near 9 with some slack.
        seconds(3.2f);
        EXPECT_TRUE(level().IsGamoverPanl);
        EXPECT_EQ(Time::timeScale(), 0.0f);
        EXPECT_TRUE(shown(level().GameOver));
        EXPECT_EQ(native().CountOf("ShowDie"), 1);
        const std::string k = std::to_string(kills);
        // Three kills must read as 3 enemies, 3 experience and 300 coins, the same amounts the
        // profile is checked for next.
        EXPECT_EQ(level().NumNextBottxt->text(), "你共击败了 " + k + " 敌人\n\n获得了：经验+" + k +
                                                     "\n\n获得了：金币+" +
                                                     std::to_string(kills * 100));
        EXPECT_EQ(profile().Money, 1000 + kills * 100);
        EXPECT_EQ(profile().PlayerXP, kills);
        // The kills are used up by the settlement, so they cannot be credited a second time.
        EXPECT_EQ(manager().CurrKill, 0);
        // Stopped time keeps the clock at zero and the offer away; no second settlement.
        seconds(2.0f);
        EXPECT_EQ(level().RoundTimeTitle->text(), "0:00");
        EXPECT_EQ(native().CountOf("ShowDie"), 1);
        EXPECT_FALSE(shown(level().WeaponPanl));
        // The match leaves time stopped; without this the countdown of the next turn would have no
        // running clock.
        Time::set_timeScale(1.0f);
    }
}

TEST_F(LevelTest, AKilledActorIsBackAtAPointInTheSameFrameWithNoDamage) {
    LoadLevel();
    seconds(1.0f);
    // ASSERT and not EXPECT, since the indexing below would run past the end of a shorter list.
    ASSERT_EQ(level().CurrNextbot.size(), 7u);
    ASSERT_EQ(level().CurrHumman.size(), 5u);
    Nextbot& bot = *level().CurrNextbot[2];
    // Moves the nextbot off its starting place, so that standing at a point afterwards is the
    // revival's doing. This holds only while the spot stays more than half a unit from every
    // waypoint.
    bot.transform().set_position(engine::Vector3(3.0f, 0.0f, 3.0f));
    // Three hits of one damage each kill it. The checks that follow run without stepping a frame,
    // which is what proves that the revival happens inside the last hit.
    bot.GetHit(1);
    bot.GetHit(1);
    bot.GetHit(1);
    // The nextbot marks itself dead after its revive handler ran; that flag is read only of
    // chased targets, which nextbots never are.
    EXPECT_EQ(bot.CurrDamg, 0);
    EXPECT_EQ(bot.roleState, RoleState::None);
    // Equal to the current time because the revival restarts the actor's own clock.
    EXPECT_FLOAT_EQ(bot.GameStartTime, now());
    EXPECT_TRUE(AtSomePoint(bot));
    // Three hits, but one kill.
    EXPECT_EQ(manager().CurrKill, 1);

    Humman& human = *level().CurrHumman[1];
    human.transform().set_position(engine::Vector3(-3.0f, 0.0f, 3.0f));
    // Kills the human by its state alone, without going through damage, and still has to end in
    // the same revival.
    human.ChangeState(RoleState::Dead);
    EXPECT_FALSE(human.IsDead);
    EXPECT_TRUE(AtSomePoint(human));
    // The sizes stay as they were: a dead actor is moved and reused, neither dropped from its list
    // nor added again.
    EXPECT_EQ(level().CurrNextbot.size(), 7u);
    EXPECT_EQ(level().CurrHumman.size(), 5u);
}

TEST_F(LevelTest, SevenNextbotsWearSevenSkinsOnceEach) {
    LoadLevel({.skins = 7});
    frames();
    // Handing out a skin removes it from the level's list, so seven nextbots leave nothing of
    // seven skins.
    EXPECT_TRUE(level().nextSkins.empty());
    // A set of addresses folds duplicates together, so a size of seven means that no two nextbots
    // share a skin.
    std::set<const NextSkin*> worn;
    for (const auto& bot : level().CurrNextbot) {
        worn.insert(bot->GetComponent<NextBotInfo>()->nextSkin.get());
    }
    EXPECT_EQ(worn.size(), 7u);
    // Nextbots and humans start on the same points by index.
    for (size_t i = 0; i < level().CurrHumman.size(); ++i) {
        EXPECT_LT(engine::Distance(level().CurrHumman[i]->transform().position(),
                                   level().MovePos[i]->position()),
                  1.0f);
    }
}

// Nextbots are limited by skins and by points, humans by points only. Four skins on the full map
// give 4 nextbots and the usual 5 humans; seven skins on three points give 3 of each. Both
// shortages are logged as errors and the match still starts.
TEST_F(LevelTest, TooFewSkinsOrPointsSpawnWhatTheDataAllows) {
    struct Case {
        int skins, points;
        size_t nextbots, humans;
        const char* message;
    };
    for (const Case c : {Case{4, -1, 4, 5, "no skin left"}, Case{7, 3, 3, 3, "too few"}}) {
        SCOPED_TRACE(c.message);
        LoadLevel({.skins = c.skins, .points = c.points});
        frames();
        EXPECT_EQ(level().CurrNextbot.size(), c.nextbots);
        EXPECT_EQ(level().CurrHumman.size(), c.humans);
        EXPECT_TRUE(logged(engine::LogType::Error, c.message));
    }
}

TEST_F(LevelTest, TheWeaponOfferPausesTheHumanModeOnlyUntilClosed) {
    for (const PlayerEnum mode : {PlayerEnum::Hunman, PlayerEnum::Nextbots}) {
        SCOPED_TRACE(int(mode));
        LoadLevel({.mode = mode, .nextbots = 0});
        while (now() < 59.9f) frames();
        EXPECT_FALSE(shown(level().WeaponPanl));
        // Carries the clock from 59.9 to 60.1 seconds, across the minute at which the offer is
        // due.
        seconds(0.2f);
        const bool offered = mode == PlayerEnum::Hunman;
        EXPECT_EQ(shown(level().WeaponPanl), offered);
        EXPECT_EQ(Time::timeScale(), offered ? 0.0f : 1.0f);
        if (offered) {
            // While the offer is up, three seconds of frames must not take a single second off the
            // match.
            const int left = level().TimeLeft;
            seconds(3.0f);
            EXPECT_EQ(level().TimeLeft, left);
            level().CloseWeaponPanl();
            EXPECT_FALSE(shown(level().WeaponPanl));
            EXPECT_EQ(Time::timeScale(), 1.0f);
            // The clock counts whole seconds, so one and a half are enough for at least one to
            // drop, wherever in a second the pause began.
            seconds(1.5f);
            EXPECT_LT(level().TimeLeft, left);
        }
    }
}

// The offer keeps its minute of play but never interrupts what must not be: the tutorial, the
// countdown and the match's first seconds, however long the program has run before the map.
struct QuietCase {
    // Becomes the suffix of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    bool tutorialDone;
    float ranBefore;   // seconds the program ran before the map was loaded
    float quietUntil;  // seconds after the load with no offer
    float offeredBy;   // seconds after the load by which it is up (0: never)
};

// Joins the map fixture with a parameter source, which TEST_P needs; each row gets a fixture and a
// profile of its own.
class OfferTiming : public LevelFixture, public ::testing::WithParamInterface<QuietCase> {};

TEST_P(OfferTiming, NeverInTheTutorialOrTheFirstSecondsOfAMatch) {
    const QuietCase& c = GetParam();
    // Runs before any map is loaded, so the time already on the program's clock is more than the
    // offer's minute.
    seconds(c.ranBefore);
    LoadLevel({.tutorialDone = c.tutorialDone, .nextbots = 0});
    // The bounds are measured from here, because the program's clock does not start at zero for
    // the match.
    const float loaded = now();
    while (now() < loaded + c.quietUntil) {
        frames();
        // Checked on every frame, so an offer that opens only briefly is caught too; the ASSERT
        // also leaves the loop at once.
        ASSERT_FALSE(shown(level().WeaponPanl)) << "offered " << now() - loaded << " s in";
    }
    // A row with 0 ends after its quiet stretch. Otherwise the wait stops as soon as the offer is
    // up, since game time stands still from then on.
    if (c.offeredBy > 0.0f) {
        while (now() < loaded + c.offeredBy && !shown(level().WeaponPanl)) frames();
        EXPECT_TRUE(shown(level().WeaponPanl));
    }
}

// After 70 seconds of running, the match row allows no offer for 59.5 seconds and demands it by
// 60.5, so the minute counts from the load. The tutorial row stays quiet for 130 seconds, more
// than two such minutes.
INSTANTIATE_TEST_SUITE_P(
    Cases, OfferTiming,
    ::testing::Values(QuietCase{"AMatchAfterAMinuteOfRunning", true, 70.0f, 59.5f, 60.5f},
                      QuietCase{"TheTutorial", false, 70.0f, 130.0f, 0.0f}),
    [](const ::testing::TestParamInfo<QuietCase>& row) { return std::string(row.param.name); });

// The player goes down at second 50 and the offer falls due at 60, so by second 70 it has been
// held back for about ten seconds.
TEST_F(LevelTest, WhileThePlayerIsDownTheOfferWaitsAndTheClockRuns) {
    LoadLevel({.nextbots = 0});
    seconds(50.0f);
    level().player->SetActive(false);
    level().RespawnPanl->SetActive(true);
    const int left = level().TimeLeft;
    seconds(20.0f);
    EXPECT_FALSE(shown(level().WeaponPanl)) << "the offer opened under the death panel";
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // Twenty seconds may show as nineteen ticks, depending on where in a second the first reading
    // fell.
    EXPECT_LE(level().TimeLeft, left - 19) << "the clock stood while the player was down";
    // Back on its feet, the player sees the offer that waited.
    level().RespawnPanl->SetActive(false);
    level().player->SetActive(true);
    frames(2);
    EXPECT_TRUE(shown(level().WeaponPanl));
}

TEST_F(LevelTest, TheMenuAndRestartButtonsRestoreNormalTime) {
    LoadLevel();
    frames();
    Time::set_timeScale(0.0f);
    // The scene change needs a frame to take effect, which is why each button is followed by a
    // step before anything is read.
    level().LoadScene();
    frames();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(world().scenes().GetActiveScene().name, content::kTestMapName);
    // Stopped again, so the menu button has to restore the time by itself and cannot profit from
    // the restart before it.
    Time::set_timeScale(0.0f);
    level().MenuBtn();
    frames();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(world().scenes().GetActiveScene().buildIndex, 0);
}

TEST_F(LevelTest, TheRewardedRevivalBringsThePlayerBackOnlyWhenPaid) {
    LoadLevel();
    frames();
    // Revival reactivates this same object, so the reference stays good across death and return.
    engine::GameObject& body = *level().player;
    body.GetComponent<Player>()->PlayerDead();
    seconds(1.5f);
    EXPECT_TRUE(shown(level().RespawnPanl));
    // Only asks for the video. A full second without a reward must leave the body inactive; the
    // delivery below is what completes the revival.
    level().PlayerSpawan();
    seconds(1.0f);
    EXPECT_FALSE(body.activeSelf());
    native().DeliverReward();
    frames();
    EXPECT_TRUE(body.activeSelf());
    EXPECT_FALSE(body.GetComponent<Player>()->IsDead);
    EXPECT_FALSE(shown(level().RespawnPanl));
    EXPECT_TRUE(AtSomePoint(body.transform()));
}

// A page button hides the panel and its page, and the next page follows after five seconds: not
// yet at 4.9, up at 5.1. With two pages, leaving page 1 asks for a page 2 that does not exist.
TEST_F(LevelTest, TheTutorialTurnsItsPagesAndEndsWithItsTarget) {
    LoadLevel({.tutorialDone = false, .pages = 2});
    frames();
    level().BtnTuorial(0);
    EXPECT_FALSE(shown(level().TutorialPanl));
    EXPECT_FALSE(shown(level().TutorialPanls[0]));
    seconds(4.9f);
    EXPECT_FALSE(shown(level().TutorialPanls[1]));
    seconds(0.2f);
    EXPECT_TRUE(shown(level().TutorialPanl));
    EXPECT_TRUE(shown(level().TutorialPanls[1]));
    // The last page has no next one: logged, and the panel still comes back.
    level().BtnTuorial(1);
    seconds(5.1f);
    EXPECT_TRUE(logged(engine::LogType::Error, "no tutorial page 2"));
    EXPECT_TRUE(shown(level().TutorialPanl));

    AI& target = *level().TutorialAI;
    // Three points of damage in one blow kill, just as three hits of one do.
    target.GetHit(3);
    EXPECT_FALSE(target.gameObject().activeSelf());
    EXPECT_TRUE(shown(level().GameOver));
    EXPECT_EQ(level().NumNextBottxt->text(), "恭喜你完成教程准备,开始实战吧 ");
    // Unlike the end of a match, finishing the tutorial neither stops time nor pays anything,
    // although it uses the same panel.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(profile().Money, 1000);
    level().EndTutorBtn();
    EXPECT_FALSE(shown(level().TutorialPanl));
    // With the flag stored, the next load starts a real match.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Tutorial"), 1);
}

}  // namespace
}  // namespace nba::testing
