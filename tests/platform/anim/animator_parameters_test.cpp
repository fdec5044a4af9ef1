// Animator parameters: identifiers, plain and damped writes, triggers, curve-driven values and
// what survives a controller swap.
#include <gtest/gtest.h>

#include <cmath>

#include "anim_fixture.h"
#include "platform/anim/animation_system.h"

namespace anim_test {
namespace {

using PT = AnimatorControllerParameterType;

std::shared_ptr<AnimatorController> ParamsController() {
    auto c = AnimatorController::Create("Params");
    c->AddParameter("Movement", PT::Float);
    c->AddParameter("Count", PT::Int);
    c->AddParameter("Aim", PT::Bool);
    c->AddParameter("Fire", PT::Trigger);
    // AddParameter returns the new parameter by reference, which lets the default be set in place.
    c->AddParameter("Play Rate", PT::Float).defaultFloat = 1.0f;
    c->AddState(c->AddLayer("Base Layer"), "Idle", AnimationClip::Create("Idle", 1.0f, true));
    return c;
}

// Gives the tests their suite name. Inside this namespace it also hides the engine type of the
// same name, which would need its engine:: prefix here.
class AnimatorParameters : public AnimFixture {};

TEST_F(AnimatorParameters, StringHashIsCrc32AndTheSameEverywhere) {
    // The CRC-32 check value: any platform or run that differs would break stored identifiers.
    EXPECT_EQ(Animator::StringToHash("123456789"), int(0xCBF43926u));
    EXPECT_EQ(Animator::StringToHash(""), 0);
    // Being usable in a static_assert means that identifiers can be compile-time constants, and
    // both functions must agree on them.
    static_assert(Animator::StringToHash("Aim") == AnimatorStringToHash("Aim"));
    EXPECT_NE(Animator::StringToHash("Aim"), Animator::StringToHash("aim"));
}

TEST_F(AnimatorParameters, NamesAndIdentifiersReachTheSameParameter) {
    Animator& a = MakeAnimator(ParamsController());
    const int movement = Animator::StringToHash("Movement");
    // Writes by identifier and reads by name, then the other way round below, so a mismatch in
    // either lookup shows.
    a.SetFloat(movement, 0.25f);
    EXPECT_FLOAT_EQ(a.GetFloat("Movement"), 0.25f);
    a.SetInteger("Count", 7);
    EXPECT_EQ(a.GetInteger(Animator::StringToHash("Count")), 7);
    a.SetBool(Animator::StringToHash("Aim"), true);
    EXPECT_TRUE(a.GetBool("Aim"));
    EXPECT_FLOAT_EQ(a.GetFloat("Play Rate"), 1.0f) << "authored default";
}

TEST_F(AnimatorParameters, UnknownOrMistypedParametersAreLoggedAndIgnored) {
    Animator& a = MakeAnimator(ParamsController());
    a.SetFloat("Leaning Input", 1.0f);
    EXPECT_EQ(a.GetFloat("Leaning Input"), 0.0f);
    EXPECT_TRUE(logged(LogType::Error, "parameter 'Leaning Input' does not exist"));
    // The parameter exists but has another type. The write has to be dropped, not converted, or
    // 1.0 would switch Aim on.
    a.SetFloat("Aim", 1.0f);
    EXPECT_TRUE(logged(LogType::Error, "parameter 'Aim' is a bool, not a float"));
    EXPECT_FALSE(a.GetBool("Aim"));
    // Taken after the first report for this name, so the ten repeats must add nothing.
    const int errors = Log::Count(LogType::Error);
    for (int i = 0; i < 10; ++i) a.SetFloat("Leaning Input", 1.0f);
    EXPECT_EQ(Log::Count(LogType::Error), errors) << "a per-frame write must not flood the log";
}

TEST_F(AnimatorParameters, WithoutAControllerEverythingIsLoggedNotFatal) {
    Animator& a = MakeAnimator(nullptr);
    a.SetFloat("Movement", 1.0f);
    a.Play("Idle");
    // Queries without a controller answer with values a caller can test for: -1 for the index and
    // an info that is not valid.
    EXPECT_EQ(a.GetLayerIndex("Base Layer"), -1);
    EXPECT_FALSE(a.GetCurrentAnimatorStateInfo(0).valid);
    frame(0.1f);
    EXPECT_TRUE(logged(LogType::Error, "none is set"));
}

// The damped write behaves like a critically damped spring with smooth time T:
// x(t) = 1 - (1 + 2t/T) e^(-2t/T) from rest toward a target of 1, at any frame rate.
struct DampCase {
    float dampTime;
    float fps;
};

TEST_F(AnimatorParameters, DampedWriteApproachesItsTargetLikeACriticallyDampedSpring) {
    const DampCase cases[] = {{0.15f, 30}, {0.15f, 60}, {0.15f, 144}, {0.4f, 30},
                              {0.4f, 60},  {0.5f, 20},  {0.2f, 60}};
    for (const DampCase& c : cases) {
        Animator& a = MakeAnimator(ParamsController());
        const float dt = 1.0f / c.fps;
        float t = 0.0f, previous = 0.0f;
        // Checkpoints are multiples of the damping time. Both t and previous carry over from one
        // to the next, so the whole approach is checked as a single motion.
        for (float checkpoint : {0.5f, 1.0f, 2.0f, 4.0f}) {
            // The small margin stops rounding in the summed frame times from adding an extra step
            // when t has in effect reached the checkpoint.
            while (t + 1e-6f < checkpoint * c.dampTime) {
                a.SetFloat("Movement", 1.0f, c.dampTime, dt);
                t += dt;
                const float v = a.GetFloat("Movement");
                ASSERT_GE(v, previous)
                    << "moves one way, dampTime " << c.dampTime << " at " << c.fps;
                ASSERT_LE(v, 1.0f) << "never overshoots";
                previous = v;
            }
            // Uses the time really reached, not the checkpoint. With a damping time of 0.15 at 30
            // fps the first checkpoint, 0.075 s, is passed at t = 0.1, so k is about 1.33 and the
            // expected value about 0.385.
            const float k = 2.0f * t / c.dampTime;
            const float expected = 1.0f - (1.0f + k) * std::exp(-k);
            EXPECT_NEAR(a.GetFloat("Movement"), expected, 0.03f)
                << "dampTime " << c.dampTime << " fps " << c.fps << " at " << t << " s";
        }
        // Every case starts on a new animator, because value and damping velocity would otherwise
        // carry over.
        Destroy(&a.gameObject());
        step();
    }
}

TEST_F(AnimatorParameters, DampedWriteKeepsItsVelocityAndAPlainWriteStopsIt) {
    Animator& a = MakeAnimator(ParamsController());
    // Ten frames are too few to arrive, so the value is still moving when the target changes.
    for (int i = 0; i < 10; ++i) a.SetFloat("Movement", 1.0f, 0.3f, 1.0f / 60);
    const float moving = a.GetFloat("Movement");
    // Aiming back at the current value: the kept velocity carries it on a little further.
    a.SetFloat("Movement", moving, 0.3f, 1.0f / 60);
    EXPECT_GT(a.GetFloat("Movement"), moving);
    a.SetFloat("Movement", 0.5f);
    // Value and target are equal, so only leftover velocity could move the value away from 0.5.
    a.SetFloat("Movement", 0.5f, 0.3f, 1.0f / 60);
    EXPECT_FLOAT_EQ(a.GetFloat("Movement"), 0.5f) << "after a plain write there is no velocity";
    a.SetFloat("Movement", 2.0f, 0.0f, 1.0f / 60);
    EXPECT_FLOAT_EQ(a.GetFloat("Movement"), 2.0f) << "no damping time: set at once";
}

TEST_F(AnimatorParameters, ATriggerStaysSetUntilATransitionConsumesIt) {
    auto c = ParamsController();
    c->AddState(0, "Fire", AnimationClip::Create("Fire", 0.2f))
        .AddTransition("Idle")
        .WithExitTime(1.0f);
    // Added last because its target state has to exist first; states[0] is Idle, the first state
    // ParamsController adds.
    c->layers()[0].states[0]->AddTransition("Fire").AddCondition(AnimatorConditionMode::If, "Fire");
    Animator& a = MakeAnimator(c);
    a.SetTrigger("Fire");
    EXPECT_TRUE(a.GetBool("Fire"));
    frame(0.05f);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Fire"));
    EXPECT_FALSE(a.GetBool("Fire")) << "consumed by the transition";
    a.SetTrigger("Fire");
    // Undoes the trigger while Fire is still playing, so nothing is left to start it again once
    // Idle returns.
    a.ResetTrigger("Fire");
    // 0.3 s outlasts the 0.2 s clip and leads back to Idle. The short frame after it gives Idle
    // the chance to take its transition, which it would if the trigger were still set.
    frame(0.3f);
    frame(0.05f);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorParameters, SwappingTheControllerKeepsTheParametersBothHave) {
    Animator& a = MakeAnimator(ParamsController());
    a.SetFloat("Movement", 0.7f);
    a.SetBool("Aim", true);
    a.SetInteger("Count", 3);
    frame(0.1f);

    // Of the three values written above, only Movement has the same name and type here; Aim
    // changes type and Count is absent.
    auto other = AnimatorController::Create("Weapon");
    other->AddParameter("Movement", PT::Float);
    other->AddParameter("Aim", PT::Float);  // same name, other type: starts fresh
    other->AddParameter("Holstered", PT::Bool).defaultBool = true;
    const int layer = other->AddLayer("Base Layer");
    other->AddState(layer, "Draw", AnimationClip::Create("Draw", 1.0f));
    a.set_runtimeAnimatorController(other);

    EXPECT_FLOAT_EQ(a.GetFloat("Movement"), 0.7f);
    EXPECT_FLOAT_EQ(a.GetFloat("Aim"), 0.0f);
    EXPECT_TRUE(a.GetBool("Holstered"));
    // The count is that of the new controller alone, so parameters found only in the old one are
    // gone.
    EXPECT_EQ(a.parameterCount(), 3);
    frame(0.1f);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Draw"));
    // The new default state starts from zero: one 0.1 s frame of a one second clip, with nothing
    // kept from Idle's progress.
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f, 1e-4f);
}

TEST_F(AnimatorParameters, CurvesDriveTheirParameterWhileTheStatePlays) {
    auto c = AnimatorController::Create("Arms");
    c->AddParameter("Alpha IK Hand Left", PT::Float).defaultFloat = 1.0f;
    const int base = c->AddLayer("Base Layer");
    c->AddState(base, "Idle", AnimationClip::Create("Idle", 1.0f, true));
    auto reload = AnimationClip::Create("Reload", 2.0f);
    // The left hand leaves the weapon half-way through the reload.
    reload->SetParameterCurve("Alpha IK Hand Left", AnimationCurve::Linear(0, 1, 1, 0));
    c->AddState(base, "Reload", reload);
    Animator& a = MakeAnimator(c);
    EXPECT_TRUE(a.IsParameterControlledByCurve("Alpha IK Hand Left"));

    frame(0.1f);
    EXPECT_FLOAT_EQ(a.GetFloat("Alpha IK Hand Left"), 1.0f)
        << "a clip without the curve gives the default";
    a.Play("Reload", 0, 0.0f);
    // Curve keys are in seconds, not clip fractions: 0.25 s into the 2 s clip reads 1 - 0.25 =
    // 0.75, where normalized time would give 0.875.
    frame(0.25f);
    EXPECT_NEAR(a.GetFloat("Alpha IK Hand Left"), 0.75f, 1e-5f);
    // Three more frames reach 1.0 s, the curve's last key. From there on it holds 0 although the
    // clip runs for another second.
    frame(0.25f);
    frame(0.25f);
    frame(0.25f);
    EXPECT_NEAR(a.GetFloat("Alpha IK Hand Left"), 0.0f, 1e-5f);
    // The write lands between frames, and the next frame replaces it with the curve's value at 1.1
    // s, which is clamped to 0.
    a.SetFloat("Alpha IK Hand Left", 5.0f);
    frame(0.1f);
    EXPECT_NEAR(a.GetFloat("Alpha IK Hand Left"), 0.0f, 1e-5f) << "the curve overwrites writes";
}

TEST_F(AnimatorParameters, UpperLayersBlendCurvesByTheirWeight) {
    auto c = AnimatorController::Create("Arms");
    c->AddParameter("Alpha Action Offset", PT::Float);
    auto zero = AnimationClip::Create("Zero", 1.0f, true);
    zero->SetParameterCurve("Alpha Action Offset", AnimationCurve::Constant(0, 1, 0.0f));
    auto one = AnimationClip::Create("One", 1.0f, true);
    one->SetParameterCurve("Alpha Action Offset", AnimationCurve::Constant(0, 1, 1.0f));
    c->AddState(c->AddLayer("Base Layer"), "Base", zero);
    // An upper layer moves the value towards its own by its weight: 0 + (1 - 0) * 0.25 = 0.25.
    c->AddState(c->AddLayer("Layer Actions", 0.25f), "Action", one);
    c->AddState(c->AddLayer("Layer Empty"), "Nothing",
                AnimationClip::Create("Nothing", 1.0f, true));
    Animator& a = MakeAnimator(c);
    frame(0.1f);
    EXPECT_NEAR(a.GetFloat("Alpha Action Offset"), 0.25f, 1e-5f)
        << "a layer whose state lacks the curve leaves the value alone";
    // At full weight the upper layer's 1 replaces the base layer's 0 completely.
    a.SetLayerWeight(1, 1.0f);
    frame(0.1f);
    EXPECT_NEAR(a.GetFloat("Alpha Action Offset"), 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(a.GetLayerWeight(0), 1.0f) << "the first layer always counts fully";
}

}  // namespace
}  // namespace anim_test
