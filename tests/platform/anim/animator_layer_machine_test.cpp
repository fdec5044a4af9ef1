// The layers' state machines on their own: a controller, a parameter store and deltas; no world,
// no object, no transform. The hooks are recorded as "enter Idle", "update Idle", ...
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/animator_layer_machine.h"

namespace {

using engine::AnimationClip;
using engine::AnimatorConditionMode;
using engine::AnimatorController;
using engine::AnimatorLayerMachine;
using engine::AnimatorParameters;
using engine::AnimatorStringToHash;
using Hook = AnimatorLayerMachine::Hook;
using PT = engine::AnimatorControllerParameterType;

// Stands in for the animator that would own the machine: it binds the parameters and clips, turns
// hooks on for every state and writes each hook call to a log. The handler captures this, so a rig
// must stay where it was built.
class MachineRig {
public:
    explicit MachineRig(std::shared_ptr<AnimatorController> controller)
        : controller_(std::move(controller)) {
        controller_->Prepare();
        params.Bind(controller_->parameters(), {}, {});
        // Indexed by layer and then by state in the controller's own order, because the machine
        // refers to states by index.
        std::vector<std::vector<std::shared_ptr<AnimationClip>>> clips;
        for (const auto& layer : controller_->layers()) {
            clips.emplace_back();
            for (const auto& state : layer.states) clips.back().push_back(state->motion());
        }
        machine.Bind(controller_.get(), std::move(clips), false);
        // Hooks are enabled state by state; a state left out here would be missing from the log.
        for (size_t l = 0; l < controller_->layers().size(); ++l)
            for (size_t st = 0; st < controller_->layers()[l].states.size(); ++st)
                machine.SetHooked(l, st);
    }

    // Advances and says whether every hook let it finish.
    bool Advance(double delta) { return machine.Advance(delta, true, handler); }
    // The sentinel index has to be caught first, since StateAt needs a real state.
    std::string Current(size_t layer = 0) const {
        const auto& play = machine.layer(layer).current;
        return play.state == AnimatorLayerMachine::kNoState
                   ? "none"
                   : machine.StateAt(layer, play.state).name();
    }
    // Fills in the hash and the index for the named state and keeps the caller's time and fade
    // settings. SetPending only stores the request; the next Advance acts on it.
    void Request(const std::string& state, AnimatorLayerMachine::Request r, size_t layer = 0) {
        r.stateHash = AnimatorStringToHash(state);
        r.state = AnimatorLayerMachine::StateIndex(controller_->FindState(int(layer), r.stateHash));
        machine.SetPending(layer, r);
    }
    size_t Param(const std::string& name) const {
        return size_t(controller_->FindParameter(AnimatorStringToHash(name)));
    }

    // Must be declared before machine, which is constructed from it and reads it from then on: a
    // value a test writes here is seen by the next Advance.
    AnimatorParameters params;
    AnimatorLayerMachine machine{params};
    std::vector<std::string> hooks;
    std::string stopAt;  // a hook that reports the owner gone
    AnimatorLayerMachine::HookHandler handler = [this](Hook which, size_t layer,
                                                       const AnimatorLayerMachine::StatePlay& p) {
        // Indexed by the numeric value of Hook, so the order must match that enum.
        static const char* const kNames[] = {"enter", "update", "exit"};
        const std::string hook =
            std::string(kNames[int(which)]) + " " + machine.StateAt(layer, p.state).name();
        // Logged before the comparison, so the hook that stops the update still shows up in the
        // log.
        hooks.push_back(hook);
        return hook != stopAt;
    };

private:
    std::shared_ptr<AnimatorController> controller_;
};

// Idle goes to Attack on the trigger, and Attack returns by itself at its end. Run has no
// transition in either direction, so tests reach it only by request.
std::shared_ptr<AnimatorController> IdleRunController() {
    auto c = AnimatorController::Create("Idle Run");
    c->AddParameter("Fire", PT::Trigger);
    const int l = c->AddLayer("Base Layer");
    c->AddState(l, "Idle", AnimationClip::Create("Idle", 1.0f, true))
        .AddTransition("Attack")
        .AddCondition(AnimatorConditionMode::If, "Fire");
    c->AddState(l, "Run", AnimationClip::Create("Run", 2.0f, true));
    // Exit time is a fraction of the clip: 1.0 here means 0.5 s.
    c->AddState(l, "Attack", AnimationClip::Create("Attack", 0.5f))
        .AddTransition("Idle")
        .WithExitTime(1.0f);
    return c;
}

TEST(AnimatorLayerMachine, EntersTheDefaultStateAndTakesRequestsAtTheNextUpdate) {
    MachineRig rig(IdleRunController());
    EXPECT_TRUE(rig.machine.CurrentInfo(0).IsName("Idle")) << "the default before any update";
    EXPECT_TRUE(rig.hooks.empty());
    ASSERT_TRUE(rig.Advance(0.25));
    EXPECT_EQ(rig.hooks, (std::vector<std::string>{"enter Idle", "update Idle"}));
    EXPECT_FLOAT_EQ(rig.machine.CurrentInfo(0).normalizedTime, 0.25f);

    AnimatorLayerMachine::Request play;
    // Start times are normalized, so 0.5 is one second into the two second Run clip.
    play.time = 0.5f;
    rig.Request("Run", play);
    EXPECT_EQ(rig.Current(), "Idle") << "a request waits for the update";
    rig.hooks.clear();
    // A zero delta still takes the request and runs the hooks but moves no time, so the start time
    // can be checked exactly.
    ASSERT_TRUE(rig.Advance(0.0));
    EXPECT_EQ(rig.hooks, (std::vector<std::string>{"exit Idle", "enter Run", "update Run"}));
    EXPECT_FLOAT_EQ(rig.machine.CurrentInfo(0).normalizedTime, 0.5f);

    AnimatorLayerMachine::Request keep;  // kKeepTime: the state already plays, so it goes on
    rig.Request("Run", keep);
    rig.hooks.clear();
    // Half a second is a quarter of Run, which takes 0.5 to 0.75. A restart would show as exit and
    // enter hooks and a time of 0.25.
    ASSERT_TRUE(rig.Advance(0.5));
    EXPECT_EQ(rig.hooks, (std::vector<std::string>{"update Run"}));
    EXPECT_FLOAT_EQ(rig.machine.CurrentInfo(0).normalizedTime, 0.75f);
}

TEST(AnimatorLayerMachine, AStatesSpeedAndTagReachItsInfo) {
    auto c = AnimatorController::Create("Fast");
    const int l = c->AddLayer("Base Layer");
    auto& idle = c->AddState(l, "Idle", AnimationClip::Create("Idle", 1.0f, true));
    idle.set_speed(2.0f);
    idle.set_tag("Resting");
    MachineRig rig(c);
    // 0.125 s at speed 2 covers 0.25 of the one second clip.
    ASSERT_TRUE(rig.Advance(0.125));
    const auto info = rig.machine.CurrentInfo(0);
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.25f) << "twice as fast";
    EXPECT_FLOAT_EQ(info.speed, 2.0f);
    EXPECT_TRUE(info.IsTag("Resting"));
    EXPECT_FALSE(info.IsTag("Idle"));
}

TEST(AnimatorLayerMachine, ATriggerLeadsInAndIsConsumedAndTheExitTimeLeadsBack) {
    MachineRig rig(IdleRunController());
    const size_t fire = rig.Param("Fire");
    ASSERT_TRUE(rig.Advance(0.1));
    EXPECT_EQ(rig.Current(), "Idle");
    // Writes the trigger straight into the store, as there is no animator here to set it through.
    rig.params[fire].b = true;
    ASSERT_TRUE(rig.Advance(0.1));
    EXPECT_EQ(rig.Current(), "Attack");
    EXPECT_FALSE(rig.params[fire].b) << "the transition consumed the trigger";
    ASSERT_TRUE(rig.Advance(0.3));
    EXPECT_EQ(rig.Current(), "Attack") << "0.3 s of a 0.5 s clip";
    // Attack has now had 0.6 s, past its 0.5 s length, so the exit time is met without any
    // parameter.
    ASSERT_TRUE(rig.Advance(0.3));
    EXPECT_EQ(rig.Current(), "Idle") << "the exit time passed";
}

TEST(AnimatorLayerMachine, ACrossFadeBlendsOverItsDurationThenLeavesTheSource) {
    MachineRig rig(IdleRunController());
    ASSERT_TRUE(rig.Advance(0.1));
    AnimatorLayerMachine::Request fade;
    fade.crossFade = true;
    fade.duration = 0.5f;  // seconds
    fade.time = 0.0f;
    rig.Request("Run", fade);
    // The zero delta starts the fade without advancing it, so the blend can be seen at exactly 0.
    ASSERT_TRUE(rig.Advance(0.0));
    // Held by reference, so the checks further down see the state after each later Advance.
    const auto& layer = rig.machine.layer(0);
    ASSERT_TRUE(layer.inTransition);
    EXPECT_TRUE(rig.machine.NextInfo(0).IsName("Run"));
    EXPECT_FLOAT_EQ(layer.blend(), 0.0f);
    // 0.125 s of a 0.5 s fade is a blend of 0.25; the 0.375 s below brings it to exactly 1 and
    // ends the fade.
    ASSERT_TRUE(rig.Advance(0.125));
    EXPECT_FLOAT_EQ(layer.blend(), 0.25f);
    rig.hooks.clear();
    ASSERT_TRUE(rig.Advance(0.375));
    EXPECT_FALSE(layer.inTransition);
    EXPECT_EQ(rig.Current(), "Run");
    // Run was entered when the fade began, before the log was cleared, so finishing adds only the
    // exit of the source and Run's usual update.
    EXPECT_EQ(rig.hooks, (std::vector<std::string>{"exit Idle", "update Run"}));
    EXPECT_FALSE(rig.machine.NextInfo(0).valid);
}

TEST(AnimatorLayerMachine, ALoopingClipPassesItsEventOncePerLoopEvenInOneLongStep) {
    auto c = AnimatorController::Create("Walk");
    auto walk = AnimationClip::Create("Walk", 0.5f, true);
    walk->AddEvent(0.1f, "Step");
    c->AddState(c->AddLayer("Base Layer"), "Walk", walk);
    MachineRig rig(c);
    // Stops short of the event at 0.1 s, so the list has to be empty.
    ASSERT_TRUE(rig.Advance(0.05));
    EXPECT_TRUE(rig.machine.events().empty());
    ASSERT_TRUE(rig.Advance(1.0));  // 0.05 to 1.05 s: passes 0.1 and 0.6
    // The third pass would come at 1.1 s, just beyond the 1.05 s reached.
    ASSERT_EQ(rig.machine.events().size(), 2u);
    EXPECT_EQ(rig.machine.events()[0].event.functionName, "Step");
    EXPECT_EQ(rig.machine.events()[0].clip, walk);
}

TEST(AnimatorLayerMachine, AHookThatReportsItsOwnerGoneStopsTheUpdateAtOnce) {
    auto c = IdleRunController();
    // Added after the base layer and so updated after it, which makes it a witness for whether the
    // update went on.
    const int upper = c->AddLayer("Upper");
    c->AddState(upper, "Wave", AnimationClip::Create("Wave", 1.0f, true));
    MachineRig rig(c);
    rig.stopAt = "enter Idle";
    EXPECT_FALSE(rig.Advance(0.1));
    // Not even "update Idle" follows: the machine must touch nothing more once a hook returns
    // false, because its owner may no longer exist.
    EXPECT_EQ(rig.hooks, (std::vector<std::string>{"enter Idle"}));
    EXPECT_FALSE(rig.machine.layer(1).started) << "the layer after it was not touched";
}

}  // namespace
