/*
 * Checks how TakeItem rows turn a profile's XP into a bar fill and a completion mark. The fixture
 * shares one profile with the GameManager and builds two rows, one tied to a goal and one flagged
 * as the start. Tests change the profile or the mode, run a frame with step(), then read the rows.
 * The tests of a reached goal call TakeComplete() before that frame.
 */
#include <gtest/gtest.h>

#include "platform/ui/image.h"
#include "progression/game_manager.h"
#include "progression/profile_persistence.h"
#include "progression/take_item.h"
#include "support/world_fixture.h"
#include "test_profile.h"

namespace {

using namespace progression_test;

class TakeItemTest : public nba::testing::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        ProfilePersistence::Configure(dataDir());
        info = Profile(1);
        goal = CoinGoal("g20", 20, 10);
        goal->GapXP = 20;
        info->PlayerTake = {goal};
        LoadScene([this](engine::World& w) {
            w.CreateGameObject("GameManager").AddComponent<GameManager>().playerInfo = info;
            row = &Row(w, "Row", goal, false);
            first = &Row(w, "First", nullptr, true);
        });
        step();
    }
    static TakeItem& Row(engine::World& w, const char* name, std::shared_ptr<PlayerTake> take,
                         bool start) {
        auto& go = w.CreateGameObject(name);
        auto& item = go.AddComponent<TakeItem>();
        item.StartTake = start;
        item.takeItem = std::move(take);
        item.value = w.CreateGameObject("Fill", &go.transform()).AddComponent<engine::Image>();
        item.IconComplete =
            w.CreateGameObject("Mark", &go.transform()).AddComponent<engine::Image>();
        // Hidden from the start, so a mark seen later was turned on by the row and is not left
        // over from creation.
        item.IconComplete->gameObject().SetActive(false);
        return item;
    }
    static bool MarkShown(const TakeItem& t) { return t.IconComplete->gameObject().activeSelf(); }
    // The mode's XP, then a frame for the rows to follow.
    void SetXP(PlayerEnum mode, int xp) {
        GameManager::instance->GameMod = mode;
        (mode == PlayerEnum::Nextbots ? info->NextBotXP : info->PlayerXP) = xp;
        step();
    }

    std::shared_ptr<PlayerInfo> info;
    std::shared_ptr<PlayerTake> goal;
    TakeItem* row = nullptr;
    TakeItem* first = nullptr;
};

TEST_F(TakeItemTest, FirstSegmentFillsAtFifteenXPOfTheCurrentMode) {
    struct Case {
        PlayerEnum mode;
        int xp;
        float fill;
    };
    // The fill jumps at the threshold instead of growing in proportion: 14 XP expects 0.2, not
    // 14/15.
    for (const Case& c :
         {Case{PlayerEnum::Hunman, 14, 0.2f}, Case{PlayerEnum::Hunman, 15, 1.0f},
          Case{PlayerEnum::Nextbots, 14, 0.2f}, Case{PlayerEnum::Nextbots, 40, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << int(c.mode) << " " << c.xp);
        // Clearing both counters keeps the other mode at 0, so a row reading the wrong counter
        // misses the expected fill.
        info->PlayerXP = info->NextBotXP = 0;
        SetXP(c.mode, c.xp);
        EXPECT_FLOAT_EQ(first->value->fillAmount(), c.fill);
        EXPECT_TRUE(MarkShown(*first));
    }
}

TEST_F(TakeItemTest, ReachedGoalFillsOverItsSpanAndUnreachedShowsNothing) {
    SetXP(PlayerEnum::Hunman, 10);
    EXPECT_FALSE(MarkShown(*row));
    EXPECT_FLOAT_EQ(row->value->fillAmount(), 0.0f);

    info->PlayerXP = 30;
    info->TakeComplete();
    step();
    EXPECT_TRUE(MarkShown(*row));
    // 30 XP less the target of 20 leaves 10, and 10 over the gap of 20 fills half the bar.
    EXPECT_EQ(row->CurrXP, 10);
    EXPECT_FLOAT_EQ(row->value->fillAmount(), 0.5f);
    // The bar measures the mode on show: little nextbot XP reads as an empty bar.
    SetXP(PlayerEnum::Nextbots, 5);
    // 5 less 20 gives -15 although PlayerXP is still 30; the fill stays at 0 instead of going
    // negative.
    EXPECT_EQ(row->CurrXP, -15);
    EXPECT_FLOAT_EQ(row->value->fillAmount(), 0.0f);
}

TEST_F(TakeItemTest, UnknownModeLeavesTheBarsAsTheyWere) {
    info->PlayerXP = 30;
    info->TakeComplete();
    step();
    const float rowFill = row->value->fillAmount();
    const float firstFill = first->value->fillAmount();
    GameManager::instance->GameMod = static_cast<PlayerEnum>(3);
    // A row that still followed PlayerXP would now drop to a CurrXP of -20 instead of keeping 10.
    info->PlayerXP = 0;
    step();
    EXPECT_FLOAT_EQ(row->value->fillAmount(), rowFill);
    EXPECT_FLOAT_EQ(first->value->fillAmount(), firstFill);
    EXPECT_EQ(row->CurrXP, 10);
}

TEST_F(TakeItemTest, GoalWithoutSpanShowsAFullBar) {
    // XP equals the target, so progress and gap are both 0; a plain division would be 0/0.
    goal->GapXP = 0;
    info->PlayerXP = 20;
    info->TakeComplete();
    step();
    EXPECT_FLOAT_EQ(row->value->fillAmount(), 1.0f);
}

}  // namespace
