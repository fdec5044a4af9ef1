// Animator states: play, cross-fades, transitions, events, state behaviours, replacement clips
// and the animation phase's time.
#include <gtest/gtest.h>

#include "anim_fixture.h"
#include "platform/anim/animation_system.h"
#include "platform/anim/animator_override_controller.h"

namespace anim_test {
namespace {

using PT = AnimatorControllerParameterType;

// The arms of the first-person character, reduced: a base layer that idles and an actions layer
// whose reload calls the character's endpoints through events.
std::shared_ptr<AnimatorController> ArmsController() {
    // Builds a new controller asset on each call, so two animators made from it share no clips or
    // states. The first state added to a layer is the one it starts in: "Idle" on layer 0 and
    // "Default" on layer 1.
    auto c = AnimatorController::Create("Arms");
    c->AddParameter("Reloading", PT::Bool);
    c->AddParameter("Holstered", PT::Bool);
    const int base = c->AddLayer("Base Layer");
    c->AddState(base, "Idle", AnimationClip::Create("Idle", 2.0f, true));
    c->AddState(base, "Run", AnimationClip::Create("Run", 0.5f, true));
    const int actions = c->AddLayer("Layer Actions");
    // This state has no clip, so the actions layer rests here and fires no events until a test
    // plays "Reload".
    c->AddState(actions, "Default");
    auto reload = AnimationClip::Create("Reload", 1.0f);
    // The events at 0.3 s and 0.31 s lie closer together than one frame at 60 a second, and both
    // carry the same name, so the argument is what shows which came first.
    reload->AddEvent(0.3f, "OnSetActiveMagazine", 0)
        .AddEvent(0.31f, "OnSetActiveMagazine", 1)
        .AddEvent(0.6f, "OnAmmunitionFill", 0)
        .AddEvent(0.9f, "OnAnimationEndedReload");
    // The exit time is in clip lengths, so 1.0 means the end of the clip, here also 1 s.
    c->AddState(actions, "Reload", reload).AddTransition("Default").WithExitTime(1.0f);
    return c;
}

// Adds the arms animator to the shared fixture. Tests that need another controller build their own
// and take from the fixture just the world, the recorder and the log.
class AnimatorStates : public AnimFixture {
protected:
    // Listens to more names than the reload clip fires. "Step", "Bite" and "Attack" serve the test
    // that swaps in another controller after this call, where an event without a listener would be
    // logged as having no receiver.
    Animator& Arms() {
        Animator& a = MakeAnimator(ArmsController());
        for (const char* m : {"OnSetActiveMagazine", "OnAmmunitionFill", "OnAnimationEndedReload",
                              "Step", "Loop", "Bite", "Attack"})
            recorder->Listen(m);
        return a;
    }
};

// The state answers to its short name and to its path with the layer name in front. With the 0.5 s
// frame cut to 1/3 s, the 2 s idle clip stands at about 0.167 of its length.
TEST_F(AnimatorStates, LayersStartInTheirDefaultStatesAndAdvanceWithTheFrame) {
    Animator& a = Arms();
    EXPECT_EQ(a.layerCount(), 2);
    EXPECT_EQ(a.GetLayerIndex("Layer Actions"), 1);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    frame(0.5f);  // capped at a third of a second by the engine
    const AnimatorStateInfo info = a.GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Idle"));
    EXPECT_TRUE(info.IsName("Base Layer.Idle"));
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Idle"));
    EXPECT_FLOAT_EQ(info.length, 2.0f);
    EXPECT_NEAR(info.normalizedTime, (1.0f / 3.0f) / 2.0f, 1e-5f);
    EXPECT_TRUE(info.loop);
}

// Play leaves a request that the next update carries out before it moves time on. The state read
// right after the call is therefore still the old one, and the first frame of the new state
// already counts: 0.1 s of the 0.5 s clip is 0.2.
TEST_F(AnimatorStates, PlayTakesEffectAtTheNextAnimationUpdate) {
    Animator& a = Arms();
    frame(0.1f);
    a.Play("Run");
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "not yet";
    frame(0.1f);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Run"));
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-5f);
    // Playing the state again without a time lets it go on; with a time restarts it there.
    a.Play("Run");
    // The time goes on from 0.2 to 0.4; a restart would read 0.2 again.
    frame(0.1f);
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.4f, 1e-5f);
    // The third argument is in clip lengths: the state starts at 0.5 and the same frame adds 0.2,
    // which gives 0.7.
    a.Play("Run", 0, 0.5f);
    frame(0.1f);
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.7f, 1e-5f);
}

// A bad name or layer index leaves an error in the log and the layer as it was. Play without a
// layer searches all of them, so its message names the controller, while a call with a layer names
// that layer.
TEST_F(AnimatorStates, MissingStatesAndLayersAreLoggedAndChangeNothing) {
    Animator& a = Arms();
    frame(0.1f);
    a.Play("Attack");
    a.CrossFade("Reload", 0.1f, 0);  // Reload is on layer 1, not 0
    EXPECT_EQ(a.GetLayerIndex("Layer Overlay"), -1);
    a.CrossFadeInFixedTime("Run", 0.1f, 5);
    // Asking for the state of a layer that does not exist gives an info whose valid flag is false,
    // so callers can test it before they use the other fields.
    EXPECT_FALSE(a.GetCurrentAnimatorStateInfo(7).valid);
    frame(0.1f);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_TRUE(logged(LogType::Error, "no layer of controller 'Arms' has a state 'Attack'"));
    EXPECT_TRUE(
        logged(LogType::Error, "layer 'Base Layer' of controller 'Arms' has no state 'Reload'"));
    EXPECT_TRUE(logged(LogType::Error, "no layer named 'Layer Overlay'"));
    EXPECT_TRUE(logged(LogType::Error, "no layer 5"));
}

// One row of the cross-fade table. The two times bracket the expected end of the fade, so the test
// does not depend on the exact frame in which the blend is completed.
struct CrossFadeCase {
    const char* what;
    // Picks the call and with it the unit of duration: true for CrossFadeInFixedTime, in seconds,
    // and false for CrossFade, in lengths of the source clip. 0.25 of the 2 s idle is a fade of
    // 0.5 s.
    bool fixed;
    float duration;         // seconds, or clip lengths of the 2 s source state
    // A negative value means that the fade has no blending phase to look at, and the checks for it
    // are skipped.
    float stillBlendingAt;  // seconds after the fade began
    float doneBy;
};

// While a fade runs, the source stays the current state and the target is the next one. When it
// ends, the target becomes current and the next info turns invalid. Code that asks for the current
// state during a fade therefore still sees the source.
TEST_F(AnimatorStates, ACrossFadeBlendsForItsDurationAndEndsInTheTarget) {
    const CrossFadeCase cases[] = {
        {"fixed 0.2 s", true, 0.2f, 0.15f, 0.25f},
        {"0.25 of the 2 s source", false, 0.25f, 0.45f, 0.55f},
        {"no duration switches at once", true, 0.0f, -1.0f, 0.0f},
    };
    for (const CrossFadeCase& c : cases) {
        // Each case needs an animator that is idle with no fade behind it, so the last one is
        // destroyed and the world stepped before the next is made.
        Animator& a = Arms();
        frame(0.05f);
        if (c.fixed)
            a.CrossFadeInFixedTime("Run", c.duration, 0);
        else
            a.CrossFade("Run", c.duration, 0);
        const float dt = 0.05f;
        float t = 0.0f;
        frame(dt);  // the fade begins in this update and runs for one frame of it
        t += dt;
        if (c.stillBlendingAt > 0.0f) {
            EXPECT_TRUE(a.IsInTransition(0)) << c.what;
            EXPECT_TRUE(a.GetNextAnimatorStateInfo(0).IsName("Run")) << c.what;
            EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle")) << c.what;
            // The small margin absorbs the rounding of the summed steps. For the 0.2 s fade the
            // loop runs from t = 0.05 to 0.15, where the blend must still be on.
            while (t + dt <= c.stillBlendingAt + 1e-4f) {
                frame(dt);
                t += dt;
            }
            EXPECT_TRUE(a.IsInTransition(0)) << c.what << " at " << t;
        }
        // Goes on to the time by which the fade must be over: 0.25 for the 0.2 s fade and 0.55 for
        // the 0.5 s one. With no duration doneBy is 0, so no frame is added and the single frame
        // above has to make the switch.
        while (t < c.doneBy - 1e-4f) {
            frame(dt);
            t += dt;
        }
        EXPECT_FALSE(a.IsInTransition(0)) << c.what;
        EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Run")) << c.what;
        EXPECT_FALSE(a.GetNextAnimatorStateInfo(0).valid) << c.what;
        Destroy(&a.gameObject());
        step();
    }
}

// The offset uses the unit of the call: seconds for CrossFadeInFixedTime, clip lengths for
// CrossFade.
TEST_F(AnimatorStates, ACrossFadeStartsTheTargetAtItsOffset) {
    Animator& a = Arms();
    frame(0.05f);
    a.CrossFadeInFixedTime("Run", 0.1f, 0, 0.25f);  // 0.25 s into the 0.5 s clip
    frame(0.05f);
    // The target is already moving during the fade: 0.25 s of offset plus the 0.05 s frame is 0.3
    // s, or 0.6 of the 0.5 s clip.
    EXPECT_NEAR(a.GetNextAnimatorStateInfo(0).normalizedTime, 0.6f, 1e-4f);
    // This request arrives halfway through the 0.1 s fade to "Run" and replaces it. With no
    // duration, "Idle" is entered at once at half its length, although it was the source of the
    // fade it cuts short.
    a.CrossFade("Idle", 0.0f, 0, 0.5f);
    // An update of zero length still carries out the request but adds no time, so the offset can
    // be read back unchanged.
    frame(0.0f);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
}

// Each frame covers a stretch of clip time that includes its end and leaves out its start. An
// event on the border, such as the one at 0.3 s, therefore fires in the frame that reaches it and
// not again in the next.
TEST_F(AnimatorStates, EventsAFrameSkipsOverStillFireOnceInOrder) {
    Animator& a = Arms();
    frame(0.05f);
    a.Play("Reload", 1, 0.0f);
    // The steps stay below the engine's cap of a third of a second, so no clip time is cut off.
    frame(0.3f);  // 0 to 0.3: the event at exactly 0.3 counts as passed
    frame(0.3f);  // 0.3 to 0.6
    frame(0.3f);  // 0.6 to 0.9, then the exit time sends it back to Default
    EXPECT_EQ(recorder->calls,
              (std::vector<std::string>{"OnSetActiveMagazine(0)", "OnSetActiveMagazine(1)",
                                        "OnAmmunitionFill(0)", "OnAnimationEndedReload"}));
    // Three frames bring the clip to about 0.9 s, and the fourth crosses its end at 1.0 s. The
    // frames after that must add no calls, neither from the finished clip nor from the state it
    // returns to.
    frame(0.3f);
    frame(0.3f);
    EXPECT_EQ(recorder->calls.size(), 4u) << "a finished clip fires nothing more";
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(1).IsName("Default"));
}

// One update may cover both the whole clip and the transition out of it. The events up to the exit
// have to be collected before the state is left, and the time that remains must not play the
// reload a second time.
TEST_F(AnimatorStates, EventsFireInOneLongUpdateToo) {
    Animator& a = Arms();
    a.Play("Reload", 1, 0.0f);
    // Advance is called directly, so the 5 s are not cut by the cap on frame time.
    a.Advance(5.0f);
    EXPECT_EQ(recorder->calls.size(), 4u);
    EXPECT_EQ(recorder->Count("OnAnimationEndedReload"), 1);
}

struct LoopCase {
    const char* what;
    float dt;
    int updates;
    int steps;  // events at 0.1 s of a 0.5 s loop passed
};

TEST_F(AnimatorStates, ALoopingStateFiresItsEventsOncePerLoop) {
    auto c = AnimatorController::Create("Walker");
    auto walk = AnimationClip::Create("Walk", 0.5f, true);
    // The later event is added first, so the clip cannot count on events arriving in time order.
    walk->AddEvent(0.1f, "Step").AddEvent(0.0f, "Loop");
    c->AddState(c->AddLayer("Base Layer"), "Walk", walk);
    const LoopCase cases[] = {
        {"60 frames a second for 2 s", 1.0f / 60.0f, 120, 4},
        {"one update of 2 s", 2.0f, 1, 4},
        {"one update of 2.05 s", 2.05f, 1, 4},
        {"one update of 2.15 s", 2.15f, 1, 5},
        {"updates of 0.72 s", 0.72f, 3, 5},  // 2.16 s
    };
    // The counts are expected per case, so each one makes its own animator, listens again and
    // destroys it at the end. The controller is shared between them and must hold no playback
    // state.
    for (const LoopCase& lc : cases) {
        Animator& a = MakeAnimator(c);
        recorder->Listen("Step");
        recorder->Listen("Loop");
        for (int i = 0; i < lc.updates; ++i) a.Advance(lc.dt);
        EXPECT_EQ(recorder->Count("Step"), lc.steps) << lc.what;
        // "Loop" at 0 fires on entry and at every loop start reached (2 s is the fifth start).
        const float total = lc.dt * float(lc.updates);
        // The margin keeps a total that rounds to just under 2 s from being floored to three
        // loops. For 2.15 s the division gives 4.3, so four restarts plus the entry make five.
        EXPECT_EQ(recorder->Count("Loop"), 1 + int(std::floor(total / 0.5f + 1e-4f))) << lc.what;
        Destroy(&a.gameObject());
        step();
    }
}

// Time runs from the end at 1.0 down to 0.5, so the event at 0.9 comes before the one at 0.6, and
// those near 0.3 are not reached. The exit time at 1.0 must not end the state although playback
// starts right on it.
TEST_F(AnimatorStates, NegativeSpeedPlaysBackwardAndFiresEventsBackward) {
    Animator& a = Arms();
    a.Play("Reload", 1, 1.0f);
    a.set_speed(-1.0f);
    a.Advance(0.5f);
    EXPECT_EQ(recorder->calls,
              (std::vector<std::string>{"OnAnimationEndedReload", "OnAmmunitionFill(0)"}));
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(1).normalizedTime, 0.5f, 1e-5f);
}

// Whatever type an event carries, the receiver gets text: the float 2.5 arrives as "2.5", and a
// string outside ASCII arrives unchanged. An event whose name nobody registered is logged with its
// clip's name.
TEST_F(AnimatorStates, EventArgumentsArriveAsTextAndAMissingReceiverIsLogged) {
    auto c = AnimatorController::Create("Args");
    auto clip = AnimationClip::Create("Args", 1.0f);
    clip->AddEvent(0.1f, "Attack", 2.5f)
        .AddEvent(0.2f, "Bite", std::string("左手"))
        .AddEvent(0.3f, "Nobody");
    c->AddState(c->AddLayer("Base Layer"), "Args", clip);
    Animator& a = MakeAnimator(c);
    recorder->Listen("Attack");
    recorder->Listen("Bite");
    a.Advance(0.5f);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Attack(2.5)", "Bite(左手)"}));
    EXPECT_TRUE(logged(LogType::Error, "animation event 'Nobody' of clip 'Args' has no receiver"));
}

// A receiver may destroy the animator whose events are being sent. The sender has to notice this
// after each call and drop the rest, because going on would use a destroyed object.
TEST_F(AnimatorStates, AReceiverThatDestroysTheAnimatorDropsTheEventsLeft) {
    auto c = AnimatorController::Create("Dies");
    auto clip = AnimationClip::Create("Dies", 1.0f);
    clip->AddEvent(0.1f, "Die").AddEvent(0.2f, "Attack").AddEvent(0.3f, "Nobody");
    c->AddState(c->AddLayer("Base Layer"), "Dies", clip);
    Animator& a = MakeAnimator(c);
    // This handle becomes false when the animator is destroyed, so it can be tested afterwards
    // where the plain reference cannot.
    const Ref<Animator> alive(&a);
    recorder->Listen("Attack");
    // Registered with its own function because Listen would just note the call. The destruction
    // has to happen inside it, while the update is still sending events.
    recorder->RegisterMethod("Die", Component::Method([&](const std::string&) {
                                 recorder->calls.push_back("Die");
                                 DestroyImmediate(&a);
                             }));
    // One frame passes both 0.1 s and 0.2 s, so "Attack" is already due when "Die" destroys the
    // animator.
    frame(0.25f);
    EXPECT_FALSE(alive);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Die"}));
    EXPECT_FALSE(logged(LogType::Error, "has no receiver"));
}

// Covers three ways out of a state: an exit time together with a condition, an exit time alone,
// and a condition alone from any state. A transition with both needs the condition to hold at the
// moment the exit time is passed.
TEST_F(AnimatorStates, TransitionsFollowExitTimesAndConditions) {
    auto c = AnimatorController::Create("Reloads");
    // The default is true so that the insert keeps looping; with false, the way out would be open
    // at the end of the first loop, 0.396 s in.
    c->AddParameter("Reloading", PT::Bool).defaultBool = true;
    c->AddParameter("Speed", PT::Float);
    const int l = c->AddLayer("Layer Actions");
    c->AddState(l, "Default");
    // A cycled reload: one cartridge per loop of the insert, until "Reloading" is cleared; the
    // transition out is checked where each loop ends.
    auto insert = AnimationClip::Create("Reload Insert", 0.4f, true);
    c->AddState(l, "Reload Insert", insert)
        .AddTransition("Reload Close")
        .WithExitTime(0.99f)
        .AddCondition(AnimatorConditionMode::IfNot, "Reloading");
    c->AddState(l, "Reload Close", AnimationClip::Create("Close", 0.3f))
        .AddTransition("Default")
        .WithExitTime(1.0f);
    // "Speed" starts at 0, below the threshold of 5, so this stays quiet during the reload until
    // the last part of the test raises it to 6.
    c->AddAnyStateTransition(l, "Default")
        .AddCondition(AnimatorConditionMode::Greater, "Speed", 5.0f);
    Animator& a = MakeAnimator(c);
    a.Play("Reload Insert", 0, 0.0f);
    for (int i = 0; i < 30; ++i) frame(0.05f);  // 1.5 s: still loops
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Reload Insert"));
    a.SetBool("Reloading", false);  // at 1.5 s: the loop in progress ends at 1.6 s
    // At 1.55 s the condition holds, but the exit point of this loop is 1.2 + 0.99 * 0.4 = 1.596
    // s, so the state must not change yet.
    frame(0.05f);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Reload Insert"));
    frame(0.05f);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Reload Close"));
    // Seven frames make 0.35 s, enough to run through the 0.3 s closing clip and its exit time.
    for (int i = 0; i < 7; ++i) frame(0.05f);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Default"));
    // From any state, on a condition alone.
    a.Play("Reload Close", 0, 0.0f);
    a.SetFloat("Speed", 6.0f);
    // Just 0.05 s have passed, far from the end of the 0.3 s clip, so the state's own exit time
    // cannot be what leads back to "Default".
    frame(0.05f);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Default"));
}

// A transition that cannot work is reported and passed over, and the state keeps playing. The four
// here have an unknown target, an unknown parameter, a test that does not suit the parameter's
// type, and nothing to trigger them.
TEST_F(AnimatorStates, BrokenTransitionsAreLoggedAndNeverFire) {
    auto c = AnimatorController::Create("Broken");
    c->AddParameter("Flag", PT::Bool);
    const int l = c->AddLayer("Base Layer");
    // This reference is still used after "Other" is added, so a state must stay at its address
    // when its layer grows.
    auto& idle = c->AddState(l, "Idle", AnimationClip::Create("Idle", 0.2f, true));
    c->AddState(l, "Other");
    idle.AddTransition("Nowhere").WithExitTime(0.5f);
    idle.AddTransition("Other").AddCondition(AnimatorConditionMode::If, "Missing");
    idle.AddTransition("Other").AddCondition(AnimatorConditionMode::Greater, "Flag", 0.5f);
    idle.AddTransition("Other");  // neither exit time nor condition
    Animator& a = MakeAnimator(c);
    // With the flag set, a bool read as the number 1 would pass the "greater than 0.5" test, so
    // staying in "Idle" shows that the condition is refused and not converted.
    a.SetBool("Flag", true);
    // Ten frames are 0.5 s, two and a half loops of the 0.2 s clip, so the exit time at half a
    // loop is passed more than once.
    for (int i = 0; i < 10; ++i) frame(0.05f);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_TRUE(logged(LogType::Error, "leads to 'Nowhere'"));
    EXPECT_TRUE(logged(LogType::Error, "parameter 'Missing', which does not exist"));
    EXPECT_TRUE(logged(LogType::Error, "cannot test the bool parameter 'Flag'"));
    EXPECT_TRUE(logged(LogType::Error, "neither an exit time nor a condition"));
}

// Destroys its animator from one hook; the behaviour after it notes the hooks it hears.
struct DestroyingBehaviour : StateMachineBehaviour {
    // Compared by content with the name each hook hands to Fire; a behaviour whose name matches
    // none of them destroys nothing.
    std::string hook;
    void OnStateEnter(Animator& a, const AnimatorStateInfo&, int) override { Fire("enter", a); }
    void OnStateUpdate(Animator& a, const AnimatorStateInfo&, int) override { Fire("update", a); }
    void OnStateExit(Animator& a, const AnimatorStateInfo&, int) override { Fire("exit", a); }
    void Fire(const char* what, Animator& a) {
        // Nothing of this object is used after the call, since the behaviour can go together with
        // the animator that owns its copy.
        if (hook == what) DestroyImmediate(&a);
    }
};
struct NotingBehaviour : StateMachineBehaviour {
    // Points to a list owned by the test. The copy of this behaviour that each animator gets still
    // writes to that list, which can be read after the animator is gone. It must be set before the
    // first hook runs and outlive the animator.
    std::vector<std::string>* heard = nullptr;
    void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override {
        heard->push_back("enter");
    }
    void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override {
        heard->push_back("update");
    }
    void OnStateExit(Animator&, const AnimatorStateInfo&, int) override {
        heard->push_back("exit");
    }
};

struct DestroyHookCase {
    const char* hook;
    std::vector<std::string> heard;  // by the behaviour after the destroying one
};

class BehaviourDestroysItsAnimator : public AnimFixture,
                                     public ::testing::WithParamInterface<DestroyHookCase> {};

// Both behaviours sit on the same state and are called in the order they were added. Once the
// first destroys the animator, the second must not hear that hook or a later one.
TEST_P(BehaviourDestroysItsAnimator, NothingRunsAfterIt) {
    const DestroyHookCase& tc = GetParam();
    std::vector<std::string> heard;
    auto c = AnimatorController::Create("Prop");
    c->AddParameter("Go", PT::Trigger);
    const int l = c->AddLayer("Base Layer");
    auto& idle = c->AddState(l, "Idle", AnimationClip::Create("Idle", 1.0f, true));
    // Without a blend, the trigger ends "Idle" in the update that takes it, so the exit hook comes
    // soon enough for the frames below.
    idle.AddTransition("Next").AddCondition(AnimatorConditionMode::If, "Go").WithDuration(0.0f);
    idle.AddBehaviour<DestroyingBehaviour>().hook = tc.hook;
    idle.AddBehaviour<NotingBehaviour>().heard = &heard;
    c->AddState(l, "Next", AnimationClip::Create("Next", 1.0f, true));
    Animator& a = MakeAnimator(c);
    const Ref<Animator> alive(&a);
    frame(0.1f);
    // The animator may be gone by now, so it is used only while the handle is alive.
    if (alive) a.SetTrigger("Go");
    frame(0.1f);
    frame(0.1f);
    EXPECT_FALSE(alive) << tc.hook;
    EXPECT_EQ(heard, tc.heard) << tc.hook;
}

// An empty list for "enter" means that the second behaviour is skipped even for the hook being
// sent. In the other rows the list stops just before the hook that destroys.
INSTANTIATE_TEST_SUITE_P(Table, BehaviourDestroysItsAnimator,
                         ::testing::Values(DestroyHookCase{"enter", {}},
                                           DestroyHookCase{"update", {"enter"}},
                                           DestroyHookCase{"exit", {"enter", "update"}}));

// Entering and leaving a state each call their hook once, whatever the number of frames spent in
// it, and the counts belong to one animator even when the controller asset is shared.
TEST_F(AnimatorStates, AStateBehaviourRunsOncePerEntry) {
    auto c = AnimatorController::Create("Weapon");
    c->AddParameter("Bolt", PT::Trigger);
    const int l = c->AddLayer("Base Layer");
    c->AddState(l, "Idle", AnimationClip::Create("Idle", 1.0f, true))
        .AddTransition("Bolt Action")
        .AddCondition(AnimatorConditionMode::If, "Bolt");
    auto& bolt = c->AddState(l, "Bolt Action", AnimationClip::Create("Bolt", 0.5f));
    bolt.AddTransition("Idle").WithExitTime(1.0f).WithDuration(0.1f);
    bolt.AddBehaviour<CountingBehaviour>();

    Animator& first = MakeAnimator(c, "Rifle");
    Animator& second = MakeAnimator(c, "Sniper");
    // The copies can be fetched before the first frame, so they are made when the animator takes
    // its controller.
    auto* mine = first.GetBehaviour<CountingBehaviour>();
    auto* theirs = second.GetBehaviour<CountingBehaviour>();
    ASSERT_TRUE(mine && theirs);
    EXPECT_NE(mine, theirs) << "each animator has its own copy";

    for (int shot = 1; shot <= 3; ++shot) {
        first.SetTrigger("Bolt");
        // Fourteen frames are 0.7 s, which covers the 0.5 s bolt clip and the 0.1 s fade. The
        // trigger has to be used up by the transition it causes; if it stayed set, "Idle" would
        // lead straight into a second bolt.
        for (int i = 0; i < 14; ++i) frame(0.05f);  // through the bolt and the fade back
        EXPECT_EQ(mine->entered, shot);
        EXPECT_EQ(mine->exited, shot);
    }
    EXPECT_EQ(mine->lastLayer, 0);
    // The trigger was set on the first animator alone, so the second has not left "Idle" although
    // both ran through the same frames.
    EXPECT_EQ(theirs->entered, 0);
    // Play with a time re-enters; without one, a playing state goes on.
    first.Play("Bolt Action", 0, 0.2f);
    frame(0.01f);
    EXPECT_EQ(mine->entered, 4);
    // The hook sees the time at which the state was entered, before the frame's 0.01 s is added;
    // afterwards the 0.5 s clip would stand at 0.22.
    EXPECT_NEAR(mine->enteredAtNormalizedTime, 0.2f, 1e-5f);
    first.Play("Bolt Action");
    frame(0.01f);
    EXPECT_EQ(mine->entered, 4);
}

// A replacement set keeps the states and transitions of its base controller and swaps the clips
// they play. Length and events come from the new clip, and exit times, being in clip lengths,
// stretch with it.
TEST_F(AnimatorStates, AReplacementClipSetChangesLengthsAndEvents) {
    auto c = AnimatorController::Create("Nextbot");
    const int l = c->AddLayer("Base Layer");
    auto walk = AnimationClip::Create("Walk", 1.0f, true);
    walk->AddEvent(0.5f, "Step");
    c->AddState(l, "Walk", walk);
    auto attack = AnimationClip::Create("Attack", 0.5f);
    attack->AddEvent(0.25f, "Attack");
    c->AddState(l, "Attack", attack).AddTransition("Walk").WithExitTime(1.0f);

    auto skin = std::make_shared<AnimatorOverrideController>(c);
    auto bigWalk = AnimationClip::Create("Big Walk", 2.0f, true);
    bigWalk->AddEvent(1.5f, "Step");
    // The key is the name of the clip to replace, not that of the state; the two happen to be
    // equal here.
    skin->SetClip("Walk", bigWalk);
    auto bite = AnimationClip::Create("Bite", 1.0f);
    bite->AddEvent(0.75f, "Bite");
    skin->SetClip("Attack", bite);

    Animator& a = Arms();
    // Takes the place of the arms controller, so the animator starts over in "Walk", while the
    // recorder keeps the names it already listens to.
    a.set_runtimeAnimatorController(skin);
    frame(0.25f);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Walk"));
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).length, 2.0f);
    for (int i = 0; i < 3; ++i) frame(0.25f);  // 1 s: the original step time passes, no step
    EXPECT_EQ(recorder->Count("Step"), 0);
    // Two more frames reach 1.5 s, where the replacement has its step. Quarters of a second add up
    // without rounding, so the event's time is met exactly.
    frame(0.25f);
    frame(0.25f);
    EXPECT_EQ(recorder->Count("Step"), 1);

    a.Play("Attack", 0, 0.0f);
    // Four frames make 1.0 s: "Bite" is passed at 0.75 s, and the exit time falls on the last
    // frame. The original attack would have ended after 0.5 s.
    for (int i = 0; i < 4; ++i) frame(0.25f);
    EXPECT_EQ(recorder->Count("Bite"), 1);
    EXPECT_EQ(recorder->Count("Attack"), 0);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Walk"))
        << "exit time of the 1 s replacement";

    // A skin installed while playing keeps the state and its time, with the new clip's length.
    Animator& b = MakeAnimator(c, "Plain");
    frame(0.25f);
    b.set_runtimeAnimatorController(skin);
    EXPECT_TRUE(b.GetCurrentAnimatorStateInfo(0).IsName("Walk"));
    // The seconds are kept and not the fraction: 0.25 s was a quarter of the 1 s clip and is an
    // eighth of the 2 s one.
    EXPECT_NEAR(b.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f / 2.0f, 1e-5f);
    skin->SetClip("Run", bigWalk);
    EXPECT_TRUE(logged(LogType::Warning, "no state plays a clip named 'Run'"));
}

// An animator must see changes made to a clip after it has started, in its events as well as in
// its curves for parameters and child objects.
TEST_F(AnimatorStates, AClipEditedWhileItPlaysIsPickedUp) {
    auto c = AnimatorController::Create("Live");
    c->AddParameter("Alpha", PT::Float);
    auto clip = AnimationClip::Create("Live", 1.0f, true);
    c->AddState(c->AddLayer("Base Layer"), "Live", clip);
    Animator& a = MakeAnimator(c);
    recorder->Listen("Step");
    GameObject& hand = world().CreateGameObject("Hand", &a.transform());
    frame(0.1f);
    // Eight more events make the list grow while the clip is playing, so a pointer or position
    // kept from before this loop would no longer be right.
    for (int i = 0; i < 8; ++i) clip->AddEvent(0.05f * float(i), "Unused" + std::to_string(i));
    clip->AddEvent(0.5f, "Step");
    // Curves can drive a controller parameter by name; "Alpha" is declared above as a float for
    // this.
    clip->SetParameterCurve("Alpha", AnimationCurve::Linear(0, 0, 1, 1));
    clip->SetLocalPositionCurves("Hand", std::nullopt, AnimationCurve::Linear(0, 0, 1, 2),
                                 std::nullopt);
    frame(0.3f);
    // The clip now stands at 0.1 + 0.3 + 0.3 = 0.7 s. The step at 0.5 s lies in the last frame,
    // "Alpha" reads 0.7, and the hand's curve, which rises to 2, gives 1.4.
    frame(0.3f);
    EXPECT_EQ(recorder->Count("Step"), 1);
    EXPECT_NEAR(a.GetFloat("Alpha"), 0.7f, 1e-4f);
    EXPECT_NEAR(hand.transform().localPosition().y, 1.4f, 1e-4f);
}

// With no length there is no fraction of the clip to compute, and a loop would come round without
// end. Such a clip counts as finished as soon as it is entered: its event fires once, and the exit
// time of 1.0 is met although the clip is marked as looping.
TEST_F(AnimatorStates, AZeroLengthClipIsLoggedAndPlaysAsAnInstant) {
    auto c = AnimatorController::Create("Instant");
    const int l = c->AddLayer("Base Layer");
    c->AddState(l, "Idle", AnimationClip::Create("Idle", 1.0f, true));
    auto empty = AnimationClip::Create("Empty", 0.0f, true);
    empty->AddEvent(0.0f, "Step");
    c->AddState(l, "Empty", empty).AddTransition("Idle").WithExitTime(1.0f);
    // The error is already there before any animator exists, so it comes from creating the clip.
    EXPECT_TRUE(logged(LogType::Error, "AnimationClip 'Empty': length 0"));
    Animator& a = MakeAnimator(c);
    recorder->Listen("Step");
    a.Play("Empty", 0, 0.0f);
    frame(0.05f);
    frame(0.05f);
    frame(0.05f);
    EXPECT_EQ(recorder->Count("Step"), 1);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

// An animator's step is the frame time times its speed, and its update mode decides whether the
// time scale applies. In the 2 s idle, 0.2 s at half speed is 0.05, and at full speed 0.1.
TEST_F(AnimatorStates, AnimatorsFreezeAtTimeScaleZeroUnlessUnscaled) {
    Animator& scaled = Arms();
    Animator& ui = MakeAnimator(ArmsController(), "Panel");
    ui.set_updateMode(AnimatorUpdateMode::UnscaledTime);
    scaled.set_speed(0.5f);
    frame(0.2f);
    EXPECT_NEAR(scaled.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.05f, 1e-5f);
    EXPECT_NEAR(ui.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f, 1e-5f);
    Time::set_timeScale(0.0f);
    frame(0.2f);
    EXPECT_NEAR(scaled.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.05f, 1e-5f);
    EXPECT_NEAR(ui.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-5f);
    // The time scale is global, so it is set back to keep later tests from running with frozen
    // time.
    Time::set_timeScale(1.0f);
}

// Disabling stops time, and enabling again restarts the state machine and resets the parameters to
// their defaults, unless the animator is told to keep its state.
TEST_F(AnimatorStates, ADisabledAnimatorStopsAndRestartsWhenEnabledAgain) {
    Animator& a = Arms();
    a.SetBool("Holstered", true);
    a.Play("Run");
    frame(0.1f);
    a.set_enabled(false);
    frame(0.1f);
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-5f);
    a.set_enabled(true);
    // The parameters are already reset before any frame has run; the state is checked after the
    // next one.
    EXPECT_FALSE(a.GetBool("Holstered"));
    frame(0.1f);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    a.set_keepAnimatorStateOnDisable(true);
    a.SetBool("Holstered", true);
    // Switching the object off and on disables and enables the animator just as set_enabled does,
    // so the keep flag has to hold here too.
    a.gameObject().SetActive(false);
    a.gameObject().SetActive(true);
    EXPECT_TRUE(a.GetBool("Holstered"));
}

// Curves find their object by a path of names below the animator's own object, and each axis is
// written separately. An axis given as nullopt keeps what the transform had.
TEST_F(AnimatorStates, ClipsMoveChildObjects) {
    auto c = AnimatorController::Create("Rig");
    const int l = c->AddLayer("Base Layer");
    auto kick = AnimationClip::Create("Kick", 1.0f);
    kick->SetLocalPositionCurves("Weapon/Slide", AnimationCurve::Linear(0, 0, 1, -0.1f),
                                 std::nullopt, std::nullopt);
    kick->SetLocalEulerCurves("Weapon", AnimationCurve::Linear(0, 0, 1, 30.0f), std::nullopt,
                              std::nullopt);
    // The path leads to no object, which is logged; the clip's other curves still have to play.
    kick->SetLocalPositionCurves("Missing/Child", AnimationCurve::Linear(0, 0, 1, 1), std::nullopt,
                                 std::nullopt);
    c->AddState(l, "Rest");
    c->AddState(l, "Kick", kick);
    Animator& a = MakeAnimator(c);
    GameObject& weapon = world().CreateGameObject("Weapon", &a.transform());
    GameObject& slide = world().CreateGameObject("Slide", &weapon.transform());
    // The y and z values differ from zero, so a curve on x that also wrote zeros to the other axes
    // would show up.
    slide.transform().set_localPosition(Vector3(0.0f, 0.2f, 0.5f));

    frame(0.1f);
    EXPECT_NEAR(slide.transform().localPosition().x, 0.0f, 1e-6f)
        << "a state without curves holds the pose";
    a.Play("Kick", 0, 0.0f);
    frame(0.25f);
    // Half of the 1 s clip has passed, so the slide is at half of -0.1 and the weapon at half of
    // 30 degrees. The slide's position is local, so the turn of its parent does not enter into it.
    frame(0.25f);
    EXPECT_NEAR(slide.transform().localPosition().x, -0.05f, 1e-5f);
    EXPECT_NEAR(slide.transform().localPosition().y, 0.2f, 1e-6f)
        << "components without a curve keep their pose";
    EXPECT_NEAR(slide.transform().localPosition().z, 0.5f, 1e-6f);
    EXPECT_NEAR(weapon.transform().localEulerAngles().x, 15.0f, 1e-3f);
    EXPECT_TRUE(logged(LogType::Error, "animates 'Missing/Child', which is not below"));
}

}  // namespace
}  // namespace anim_test
