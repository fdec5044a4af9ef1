/*
 * Checks the two-bone arm solver on bare chains of points, then the component that applies it to a
 * rig in a stepped world. The solver tests build a chain, let Solve rewrite it in place and
 * compare the result with a kept copy of the start. The component tests share one fixture with two
 * arms and a target for each; animator floats set how far each hand is pulled, and step() runs the
 * frames in which that happens.
 */
#include <gtest/gtest.h>

#include "character/character_kinematics.h"
#include "character/two_bone_ik.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "support/world_fixture.h"

namespace {

using namespace Velmora::Brackfield;
using engine::Quaternion;
using engine::Vector3;

// Compares axis by axis, so a failure shows which component is off. The expectations are
// non-fatal, and a loop over cases goes on to the next one.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Sets only the three positions. The joint rotations keep the struct's defaults, so a test that
// needs a joint turned sets it afterwards.
TwoBoneChain Chain(Vector3 a, Vector3 b, Vector3 c) {
    TwoBoneChain chain;
    chain.a = a;
    chain.b = b;
    chain.c = c;
    return chain;
}

TEST(TwoBoneIK, HandReachesWhatItCanAndPointsAtWhatItCannot) {
    struct Case {
        const char* name;
        TwoBoneChain chain;
        Vector3 target;
        Vector3 hand;
    };
    // Both bones have length 1 in each case, so the arm reaches 2. The first target lies about
    // 1.61 from the shoulder and is met exactly; the one at (5, 0, 0) is too far, so the hand
    // stops at (2, 0, 0) on the same line. In the last case the arm and the target share one line,
    // every cross product of them is zero, and another axis has to stand in.
    const Case cases[] = {
        {"bent arm, target in reach",
         Chain({0, 0, 0}, {1, 0, 0}, {1, 1, 0}),
         {1.5f, 0.5f, 0.3f},
         {1.5f, 0.5f, 0.3f}},
        {"bent arm, target close to the shoulder",
         Chain({0, 0, 0}, {1, 0, 0}, {1, 1, 0}),
         {0.2f, 0.3f, 0},
         {0.2f, 0.3f, 0}},
        {"beyond reach: straight towards it",
         Chain({0, 0, 0}, {1, 0, 0}, {1, 1, 0}),
         {5, 0, 0},
         {2, 0, 0}},
        {"beyond reach, off the bend plane",
         Chain({0, 0, 0}, {0, -1, 0}, {0, -1, 1}),
         {0, 0, 4},
         {0, 0, 2}},
        {"straight arm bends about At x BC",
         Chain({0, 0, 0}, {1, 0, 0}, {2, 0, 0}),
         {1, 0, 0.5f},
         {1, 0, 0.5f}},
        {"straight arm with a target on its line bends about up",
         Chain({0, 0, 0}, {1, 0, 0}, {2, 0, 0}),
         {1.5f, 0, 0},
         {1.5f, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Solve writes into its argument, so it works on a copy and the case keeps the starting
        // lengths for the comparisons below.
        TwoBoneChain chain = c.chain;
        TwoBoneGoal goal;
        goal.position = c.target;
        goal.rotation = engine::Euler(0, 90, 0);
        TwoBoneIK::Solve(chain, goal);
        ExpectNear(chain.c, c.hand);
        // Bones keep their lengths, the shoulder its place.
        EXPECT_NEAR(engine::Distance(chain.a, chain.b), engine::Distance(c.chain.a, c.chain.b),
                    1e-4f);
        EXPECT_NEAR(engine::Distance(chain.b, chain.c), engine::Distance(c.chain.b, c.chain.c),
                    1e-4f);
        EXPECT_EQ(chain.a, c.chain.a);
        // The hand takes the goal's rotation in full, even in the cases where its position falls
        // short of the target.
        EXPECT_LT(engine::Angle(chain.rc, goal.rotation), 0.01f);
    }
}

TEST(TwoBoneIK, TheStraightLineCaseBendsInTheHorizontalPlane) {
    // World up is the last resort axis, so the elbow swings sideways, not up or down.
    TwoBoneChain chain = Chain({0, 0, 0}, {1, 0, 0}, {2, 0, 0});
    TwoBoneGoal goal;
    goal.position = {1.5f, 0, 0};
    TwoBoneIK::Solve(chain, goal);
    // With the hand 1.5 away and two bones of length 1, the elbow sits at x = 0.75 and sqrt(1 -
    // 0.5625), about 0.66, off the line. The whole offset must lie along z; either side is
    // accepted, hence the absolute value.
    EXPECT_NEAR(chain.b.y, 0.0f, 1e-5f);
    EXPECT_GT(std::fabs(chain.b.z), 0.5f);
}

TEST(TwoBoneIK, JointRotationsTurnWithTheBones) {
    // Each joint's rotation turns its bone: the bone along its local x stays along it.
    TwoBoneChain chain = Chain({0, 0, 0}, {1, 0, 0}, {1, 1, 0});
    chain.rb = engine::Euler(0, 0, 90);  // forearm's x points up, along B to C
    TwoBoneGoal goal;
    // This target is 1.4 from the shoulder, so it can be reached with a bent arm, and it lies off
    // the starting plane z = 0, so the bones have to turn out of that plane too.
    goal.position = {1.2f, -0.4f, 0.6f};
    TwoBoneIK::Solve(chain, goal);
    ExpectNear(chain.ra * engine::Vec3::right, engine::Normalize(chain.b - chain.a));
    ExpectNear(chain.rb * engine::Vec3::right, engine::Normalize(chain.c - chain.b));
}

TEST(TwoBoneIK, WeightsBlendAndZeroLeavesThePose) {
    const TwoBoneChain start = Chain({0, 0, 0}, {1, 0, 0}, {1, 1, 0});
    TwoBoneGoal goal;
    goal.position = {1.5f, 0.5f, 0};
    goal.rotation = engine::Euler(0, 90, 0);
    goal.weightPosition = 0.0f;
    goal.weightRotation = 0.0f;
    TwoBoneChain chain = start;
    TwoBoneIK::Solve(chain, goal);
    // With both weights at zero the pose must come back equal, not merely close, so these
    // comparisons take no tolerance.
    EXPECT_EQ(chain.b, start.b);
    EXPECT_EQ(chain.c, start.c);
    EXPECT_EQ(chain.ra, start.ra);
    EXPECT_EQ(chain.rb, start.rb);
    EXPECT_EQ(chain.rc, start.rc);

    goal.weightPosition = 0.5f;
    goal.weightRotation = 2.0f;  // clamped to 1
    chain = start;
    TwoBoneIK::Solve(chain, goal);
    // Half the weight aims at the midpoint between the starting hand (1, 1, 0) and the goal (1.5,
    // 0.5, 0). That point is about 1.46 from the shoulder, so the hand can reach it.
    ExpectNear(chain.c, {1.25f, 0.75f, 0});
    EXPECT_LT(engine::Angle(chain.rc, goal.rotation), 0.01f);
}

TEST(TwoBoneIK, TheHintChoosesTheElbowsSide) {
    const TwoBoneChain start = Chain({0, 0, 0}, {1, 0, 0}, {1, 1, 0});
    TwoBoneGoal goal;
    goal.position = {0.8f, 0.8f, 0};
    // The hint's part along the line from shoulder to target is (0.5, 0.5, 0), which leaves (0, 0,
    // -3) across it. The elbow can stand about 0.82 off that line, so a full hint should carry it
    // well past z = -0.3, while the unhinted arm starts in the plane z = 0.
    goal.hint = Vector3(0.5f, 0.5f, -3.0f);

    goal.weightHint = 0.0f;  // no effect
    TwoBoneChain without = start;
    TwoBoneIK::Solve(without, goal);
    TwoBoneChain unhinted = start;
    // A hint of zero weight must give the same elbow as a goal that has no hint at all.
    TwoBoneGoal plain = goal;
    plain.hint.reset();
    TwoBoneIK::Solve(unhinted, plain);
    EXPECT_EQ(without.b, unhinted.b);

    goal.weightHint = 1.0f;
    TwoBoneChain with = start;
    TwoBoneIK::Solve(with, goal);
    EXPECT_LT(with.b.z, -0.3f);         // the elbow swung towards the hint
    ExpectNear(with.c, goal.position);  // and the hand stayed on target
}

TEST(TwoBoneIK, MaintainedOffsetsKeepTheHandWhereItIs) {
    const TwoBoneChain start = Chain({0, 0, 0}, {1, 0, 0}, {1, 1, 0});
    TwoBoneGoal goal;
    // The goal is far out of reach and turned by 40 degrees, so the hand would clearly move if the
    // offsets from goal to hand were not kept.
    goal.position = {3, 3, 3};
    goal.rotation = engine::Euler(40, 0, 0);
    goal.maintainPositionOffset = true;
    goal.maintainRotationOffset = true;
    TwoBoneChain chain = start;
    TwoBoneIK::Solve(chain, goal);
    ExpectNear(chain.c, start.c);
    EXPECT_LT(engine::Angle(chain.rc, start.rc), 0.01f);
}

// Builds one rig for the component tests. In the arrays index 0 is the left side and 1 the right;
// the pointers refer to objects the scene owns.
class CharacterKinematicsTest : public nba::testing::WorldFixture {
protected:
    engine::Animator* arms = nullptr;
    CharacterKinematics* ik = nullptr;
    engine::Transform* hand[2] = {};
    engine::Transform* fore[2] = {};
    engine::Transform* target[2] = {};

    void SetUp() override {
        WorldFixture::SetUp();
        LoadScene([this](engine::World& w) {
            auto& root = w.CreateGameObject("Arms");
            arms = &root.AddComponent<engine::Animator>();
            auto controller = engine::AnimatorController::Create("Arms");
            // The tests write these parameters by name, so they must exist as floats on the
            // controller before it is assigned. Until a test sets them they stay at zero, which is
            // no pull.
            controller->AddParameter("Alpha IK Hand Left",
                                     engine::AnimatorControllerParameterType::Float);
            controller->AddParameter("Alpha IK Hand Right",
                                     engine::AnimatorControllerParameterType::Float);
            controller->AddState(controller->AddLayer("Base"), "Idle");
            arms->set_runtimeAnimatorController(controller);
            ik = &root.AddComponent<CharacterKinematics>();
            ik->characterAnimator = arms;
            for (int side = 0; side < 2; ++side) {
                const float x = side == 0 ? -0.3f : 0.3f;
                auto& upper = w.CreateGameObject(side == 0 ? "Upper Left" : "Upper Right");
                upper.transform().SetParent(&root.transform());
                upper.transform().set_localPosition({x, 0, 0});
                auto& f = w.CreateGameObject("Fore");
                f.transform().SetParent(&upper.transform());
                f.transform().set_localPosition({0, -0.3f, 0});
                auto& h = w.CreateGameObject("Hand");
                h.transform().SetParent(&f.transform());
                // The upper arm drops 0.3 and the forearm runs 0.3 forward, so the elbow starts at
                // a right angle with the hand at (x, -0.3, 0.3).
                h.transform().set_localPosition({0, 0, 0.3f});
                auto& t = w.CreateGameObject("Target");
                // The target has no parent, so moving the arm does not move it. It is about 0.40
                // from the shoulder, inside the arm's reach of 0.6, so a factor of 1 can bring the
                // hand all the way.
                t.transform().set_position({x, -0.2f, 0.35f});
                t.transform().set_rotation(engine::Euler(0, 0, 30));
                auto& hierarchy = side == 0 ? ik->armLeftHierarchy : ik->armRightHierarchy;
                // The order is shoulder, elbow, hand, matching the a, b and c of a chain.
                hierarchy = {&upper.transform(), &f.transform(), &h.transform()};
                (side == 0 ? ik->armLeftTarget : ik->armRightTarget) = &t.transform();
                hand[side] = &h.transform();
                fore[side] = &f.transform();
                target[side] = &t.transform();
            }
        });
    }
};

TEST_F(CharacterKinematicsTest, TheAnimatedFactorsPullEachHand) {
    struct Case {
        const char* name;
        float left, right;
    };
    const Case cases[] = {{"both hands on the weapon", 1, 1},
                          {"the left hand lets go for a reload", 0, 1},
                          {"halfway", 0.5f, 0.25f}};
    // The animation would re-pose the arms every frame; here the pose is put back by hand.
    std::vector<std::pair<engine::Transform*, Quaternion>> pose;
    // Local rotations are enough to restore the pose, because the joints' local positions stay as
    // the fixture set them.
    for (auto& hierarchy : {ik->armLeftHierarchy, ik->armRightHierarchy})
        for (const auto& joint : hierarchy) pose.emplace_back(joint.get(), joint->localRotation());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto& [joint, rotation] : pose) joint->set_localRotation(rotation);
        arms->SetFloat("Alpha IK Hand Left", c.left);
        arms->SetFloat("Alpha IK Hand Right", c.right);
        // Read after the pose is put back and before the step, since the expected point is
        // measured from the unsolved hand. A right factor of 0.25 takes it from (0.3, -0.3, 0.3)
        // to (0.3, -0.275, 0.3125).
        const Vector3 before[2] = {hand[0]->position(), hand[1]->position()};
        step();
        const float alpha[2] = {c.left, c.right};
        for (int side = 0; side < 2; ++side) {
            SCOPED_TRACE(side == 0 ? "left" : "right");
            ExpectNear(hand[side]->position(),
                       engine::Lerp(before[side], target[side]->position(), alpha[side]));
        }
    }
}

TEST_F(CharacterKinematicsTest, ZeroFactorsKeepTheAnimatedPose) {
    const Quaternion foreLocal = fore[0]->localRotation();
    const Vector3 handPosition = hand[0]->position();
    // Several frames are run so that a small change added in each of them would show in the exact
    // comparisons.
    step(3);
    EXPECT_EQ(fore[0]->localRotation(), foreLocal);
    EXPECT_EQ(hand[0]->position(), handPosition);
}

TEST_F(CharacterKinematicsTest, ABoneOfNoLengthIsReportedOnceAndLeftAlone) {
    arms->SetFloat("Alpha IK Hand Left", 1.0f);
    // This puts the hand on the elbow, so the forearm has length zero and no direction. Dividing
    // by that length would spread non-finite values through the joints.
    hand[0]->set_localPosition({0, 0, 0});
    const Quaternion before = fore[0]->rotation();
    engine::Log::ClearCapture();
    step(3);
    // Three frames with the same fault give one error, so the report is not repeated each frame.
    EXPECT_EQ(engine::Log::Count(engine::LogType::Error), 1);
    EXPECT_TRUE(logged(engine::LogType::Error, "bone of no length"));
    EXPECT_EQ(fore[0]->rotation(), before);
    EXPECT_TRUE(engine::IsFinite(hand[0]->position()));
}

TEST_F(CharacterKinematicsTest, WithoutAStateMachineItReportsAReferenceError) {
    ik->characterAnimator = nullptr;
    engine::Log::ClearCapture();
    step(2);
    // Unlike the zero-length bone, this error comes back each frame: two steps give two errors,
    // and one per frame rather than one per arm.
    EXPECT_EQ(engine::Log::Count(engine::LogType::Error), 2);
    EXPECT_TRUE(logged(engine::LogType::Error, "missing references"));
}

}  // namespace
