// Cost of the animation phase: animators with three layers (locomotion, overlay, actions) that
// take transitions, fire events and drive curve parameters, as the first-person arms do.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/anim/animation_system.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"

namespace {

using namespace engine;
using PT = AnimatorControllerParameterType;

// Steps a crowd of animators that share one controller, and separately times damped parameter
// writes to the same crowd. Build returns a Scene that owns the world and points at its animators;
// Drive then changes parameters by frame number, and the animation system is stepped after it, so
// each step sees that frame's writes. The clips' events reach the Relay on the same object by
// name. Each benchmark creates its Quiet before its Scene, so console logging comes back on only
// after the world is gone.
class Quiet {
public:
    Quiet() { Log::SetConsoleEnabled(false); }
    ~Quiet() { Log::SetConsoleEnabled(true); }
};

// Receives the clip events. The four names must match those given to AddEvent in Arms; counting
// the calls gives each handler a small, constant cost.
class Relay : public Component {
public:
    int calls = 0;
    Relay() {
        for (const char* m :
             {"OnEjectCasing", "OnAmmunitionFill", "OnAnimationEndedReload", "Step"})
            RegisterMethod(m, Method([this](const std::string&) { ++calls; }));
    }
};

std::shared_ptr<AnimatorController> Arms() {
    auto c = AnimatorController::Create("Arms");
    c->AddParameter("Movement", PT::Float);
    c->AddParameter("Aiming", PT::Float);
    // Walk takes its speed from this parameter and Drive does not write it, so the default of 1 is
    // what keeps the walk clip advancing.
    c->AddParameter("Play Rate Locomotion", PT::Float).defaultFloat = 1.0f;
    c->AddParameter("Alpha IK Hand Left", PT::Float).defaultFloat = 1.0f;
    c->AddParameter("Reloading", PT::Bool);
    c->AddParameter("Fire", PT::Trigger);

    const int base = c->AddLayer("Base Layer");
    auto idle = AnimationClip::Create("Idle", 2.0f, true);
    auto walk = AnimationClip::Create("Walk", 0.8f, true);
    walk->AddEvent(0.2f, "Step").AddEvent(0.6f, "Step");
    // Drive writes only 1 or 0 to Movement, so each write lands clearly on one side of the 0.5
    // threshold and starts one change between Idle and Walk.
    c->AddState(base, "Idle", idle)
        .AddTransition("Walk")
        .WithDuration(0.2f)
        .AddCondition(AnimatorConditionMode::Greater, "Movement", 0.5f);
    auto& walking = c->AddState(base, "Walk", walk);
    walking.set_speedParameter("Play Rate Locomotion");
    walking.AddTransition("Idle").WithDuration(0.2f).AddCondition(AnimatorConditionMode::Less,
                                                                  "Movement", 0.5f);

    const int overlay = c->AddLayer("Layer Overlay");
    c->AddState(overlay, "Default");
    auto fire = AnimationClip::Create("Fire", 0.15f);
    fire->AddEvent(0.02f, "OnEjectCasing");
    c->AddState(overlay, "Fire", fire)
        .AddTransition("Default")
        .WithExitTime(1.0f)
        .WithDuration(0.05f);
    // Fire can be entered from whichever overlay state is current. Drive triggers it every 30
    // frames, which is 0.5 s at 60 frames a second, so the 0.15 s clip has time to finish between
    // shots.
    c->AddAnyStateTransition(overlay, "Fire").AddCondition(AnimatorConditionMode::If, "Fire");

    const int actions = c->AddLayer("Layer Actions");
    // Reload leaves by exit time and does not look at the flag. Drive therefore holds Reloading
    // for just 10 frames, far less than the 2 s clip; if it were still set on the return to
    // Default, the reload would start again.
    c->AddState(actions, "Default")
        .AddTransition("Reload")
        .WithDuration(0.1f)
        .AddCondition(AnimatorConditionMode::If, "Reloading");
    auto reload = AnimationClip::Create("Reload", 2.0f);
    reload->AddEvent(1.2f, "OnAmmunitionFill", 0).AddEvent(1.9f, "OnAnimationEndedReload");
    // The curve starts and ends at 1, the parameter's default, so the value does not jump as the
    // clip begins or ends. It falls to 0 by 0.4 s and stays there until 1.6 s.
    reload->SetParameterCurve(
        "Alpha IK Hand Left",
        AnimationCurve({Keyframe(0, 1), Keyframe(0.4f, 0), Keyframe(1.6f, 0), Keyframe(2, 1)}));
    c->AddState(actions, "Reload", reload)
        .AddTransition("Default")
        .WithExitTime(1.0f)
        .WithDuration(0.1f);
    return c;
}

struct Scene {
    std::unique_ptr<World> world;
    // Not owned: the pointers refer to components inside the world and must not be used after it
    // is destroyed.
    std::vector<Animator*> animators;
};

Scene Build(int count) {
    Scene s;
    s.world = std::make_unique<World>();
    s.world->MakeCurrent();
    s.world->scenes().Register(0, "Bench", [](World&) {});
    s.world->scenes().LoadNow(0);
    auto controller = Arms();
    for (int i = 0; i < count; ++i) {
        GameObject& go = s.world->CreateGameObject("Arms");
        go.AddComponent<Relay>();
        Animator& a = go.AddComponent<Animator>();
        // One controller serves all the animators, so the cost of building it does not grow with
        // the count.
        a.set_runtimeAnimatorController(controller);
        s.animators.push_back(&a);
    }
    return s;
}

// Parameters change now and then, so transitions, events and curves all run.
void Drive(Scene& s, int frame) {
    for (size_t i = 0; i < s.animators.size(); ++i) {
        Animator& a = *s.animators[i];
        // Shifts each animator by 7 frames so the changes do not all fall in one frame. At frame
        // 0, animator 1 is at phase 7 and animator 35 at 245 % 240 = 5. As 7 and 240 share no
        // factor, 1000 animators cover every phase, with four or five on each.
        const int phase = (frame + int(i) * 7) % 240;
        if (phase == 0) a.SetFloat("Movement", 1.0f);
        if (phase == 120) a.SetFloat("Movement", 0.0f);
        if (phase % 30 == 0) a.SetTrigger("Fire");
        if (phase == 60) a.SetBool("Reloading", true);
        if (phase == 70) a.SetBool("Reloading", false);
    }
}

void BM_AnimatorUpdate(benchmark::State& state) {
    Quiet quiet;
    Scene s = Build(int(state.range(0)));
    AnimationSystem& system = s.world->GetSubsystem<AnimationSystem>();
    int frame = 0;
    // Runs one whole 240-frame cycle untimed, so that every animator has been through each phase
    // of Drive before measuring starts.
    for (int i = 0; i < 240; ++i) {
        Drive(s, frame++);
        system.Animation(1.0f / 60.0f);
    }
    for (auto _ : state) {
        Drive(s, frame++);
        // Calls the animation phase directly instead of World::Frame, which keeps the other phases
        // of a frame out of the result.
        system.Animation(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorUpdate)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The character's per-frame feed: eleven damped writes by identifier.
void BM_DampedFeed(benchmark::State& state) {
    Quiet quiet;
    Scene s = Build(int(state.range(0)));
    // The names are hashed once here, so the loop measures writes by identifier without string
    // work.
    const int movement = Animator::StringToHash("Movement");
    const int aiming = Animator::StringToHash("Aiming");
    float t = 0.0f;
    for (auto _ : state) {
        t += 0.016f;
        // Odd k writes t to Movement and even k writes 0 to Aiming: five and six writes per
        // animator. Because t keeps growing, the Movement target moves on every iteration and the
        // damping has something to chase.
        for (Animator* a : s.animators)
            for (int k = 0; k < 11; ++k)
                a->SetFloat(k % 2 ? movement : aiming, (k & 1) * t, 0.15f, 0.016f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 11);
}
BENCHMARK(BM_DampedFeed)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
