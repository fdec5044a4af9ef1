/*
 * Checks how the feel data is looked up: which state the animator's flags select, which asset
 * answers for a motion type, and how three curves become one vector. The lookups are compared by
 * address, so a copy with equal values would not pass. Only the state test needs a world, because
 * its animator is a component on a game object; the others work on plain objects.
 */
#include <gtest/gtest.h>

#include "arms_parameters.h"
#include "motion/animation_curve_utilities.h"
#include "motion/feel.h"
#include "motion/feel_preset.h"
#include "motion/item_animation_data.h"
#include "support/world_fixture.h"

namespace {

using namespace Velmora::Brackfield;

class FeelTest : public nba::testing::WorldFixture {};

// Running beats aiming, aiming beats crouching, and standing is left when no flag is set. The rows
// with several flags pin that order: aiming and crouching together give aiming, and adding running
// gives running.
TEST_F(FeelTest, StateFollowsRunningThenAimingThenCrouching) {
    engine::Animator* arms = nullptr;
    LoadScene([&](engine::World& w) {
        arms = &w.CreateGameObject("Arms").AddComponent<engine::Animator>();
        arms->set_runtimeAnimatorController(nba::testing::ArmsParameters());
    });
    Feel feel;
    struct Case {
        bool running, aim, crouching;
        const FeelState* expected;
    };
    const Case cases[] = {
        {false, false, false, &feel.standing}, {true, false, false, &feel.running},
        {false, true, false, &feel.aiming},    {false, false, true, &feel.crouching},
        {true, true, false, &feel.running},    {false, true, true, &feel.aiming},
        {true, true, true, &feel.running},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.running << c.aim << c.crouching);
        arms->SetBool("Running", c.running);
        arms->SetBool("Aim", c.aim);
        arms->SetBool("Crouching", c.crouching);
        EXPECT_EQ(&feel.GetState(arms), c.expected);
    }
    // Without an animator there are no flags to read, and the answer is standing rather than a
    // failure.
    EXPECT_EQ(&feel.GetState(nullptr), &feel.standing);
}

TEST(FeelAssets, PresetsAndItemDataAnswerByMotionType) {
    FeelPreset preset;
    preset.cameraFeel = std::make_shared<Feel>();
    preset.itemFeel = std::make_shared<Feel>();
    EXPECT_EQ(preset.GetFeel(MotionType::Camera), preset.cameraFeel.get());
    EXPECT_EQ(preset.GetFeel(MotionType::Item), preset.itemFeel.get());
    // A value outside the enum gives null, so callers have to be ready for a missing feel.
    EXPECT_EQ(preset.GetFeel(MotionType(5)), nullptr);

    LeaningData leaning;
    // Four separate objects are needed, since the checks below tell the curves apart by pointer
    // alone.
    for (auto* curves : {&leaning.itemAiming, &leaning.itemStanding, &leaning.cameraAiming,
                         &leaning.cameraStanding})
        *curves = std::make_shared<Velmora::ACurves>();
    EXPECT_EQ(leaning.GetCurves(MotionType::Item, true), leaning.itemAiming);
    EXPECT_EQ(leaning.GetCurves(MotionType::Item, false), leaning.itemStanding);
    EXPECT_EQ(leaning.GetCurves(MotionType::Camera, true), leaning.cameraAiming);
    EXPECT_EQ(leaning.GetCurves(MotionType::Camera, false), leaning.cameraStanding);
    // Unlike the preset, leaning data answers an unknown type with the item's standing curves,
    // even when aiming is asked for.
    EXPECT_EQ(leaning.GetCurves(MotionType(9), true), leaning.itemStanding);
}

// Each curve supplies one component in order. The ramps end at 1, 2 and -1, so halfway they give
// (0.5, 1, -0.5).
TEST(CurveTriples, NeedExactlyThreeCurves) {
    using engine::AnimationCurve;
    const std::vector<AnimationCurve> three = {AnimationCurve::Linear(0, 0, 1, 1),
                                               AnimationCurve::Linear(0, 0, 1, 2),
                                               AnimationCurve::Linear(0, 0, 1, -1)};
    EXPECT_EQ(AnimationCurveUtilities::EvaluateCurves(three, 0.5f),
              engine::Vector3(0.5f, 1.0f, -0.5f));
    const std::vector<AnimationCurve> two(three.begin(), three.begin() + 2);
    std::vector<AnimationCurve> four = three;
    four.push_back(three[0]);
    // A wrong count gives a zero vector. Two curves are not padded with a zero, and with four the
    // first three are not used on their own.
    EXPECT_EQ(AnimationCurveUtilities::EvaluateCurves(two, 0.5f), engine::Vector3(0.0f));
    EXPECT_EQ(AnimationCurveUtilities::EvaluateCurves(four, 0.5f), engine::Vector3(0.0f));
    EXPECT_EQ(AnimationCurveUtilities::EvaluateCurves(nullptr, 0.5f), engine::Vector3(0.0f));
}

}  // namespace
