#include "content/actor_animation.h"

#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>

#include "content/actor_figures.h"
#include "platform/anim/animation_clip.h"
#include "platform/anim/animation_curve.h"
#include "platform/anim/animator_controller.h"

using namespace engine;

namespace content {

namespace {

using B = FigureBone;
using P = AnimatorControllerParameterType;
using M = AnimatorConditionMode;

// A loop between a (at the start and end) and b (half way), eased like a cosine.
AnimationCurve Cycle(float length, float a, float b) {
    AnimationCurve c;
    c.AddKey(0.0f, a);
    c.AddKey(length * 0.25f, (a + b) * 0.5f);
    c.AddKey(length * 0.5f, b);
    c.AddKey(length * 0.75f, (a + b) * 0.5f);
    c.AddKey(length, a);
    return c;
}
// The same twice per loop: the hips rise and fall with each step.
AnimationCurve TwiceACycle(float length, float a, float b) {
    AnimationCurve c;
    for (int i = 0; i <= 4; ++i) c.AddKey(length * 0.25f * float(i), i % 2 == 0 ? a : b);
    return c;
}
AnimationCurve Keys(std::initializer_list<std::pair<float, float>> keys) {
    AnimationCurve c;
    for (const auto& [t, v] : keys) c.AddKey(t, v);
    return c;
}

void TurnX(AnimationClip& clip, B bone, AnimationCurve x) {
    clip.SetLocalEulerCurves(FigureBonePath(bone), std::move(x), std::nullopt, std::nullopt);
}
void TurnXZ(AnimationClip& clip, B bone, AnimationCurve x, AnimationCurve z) {
    clip.SetLocalEulerCurves(FigureBonePath(bone), std::move(x), std::nullopt, std::move(z));
}
void RaiseHips(AnimationClip& clip, AnimationCurve y) {
    clip.SetLocalPositionCurves(FigureBonePath(B::Hips), std::nullopt, std::move(y), std::nullopt);
}

// Legs swing by `thigh` degrees each way, knees bend between `knee`, arms swing by `arm`,
// forearms hold `elbow`, the spine leans by `lean` and the hips drop by `bob` with each step.
struct Gait {
    float length, thigh, kneeStraight, kneeBent, arm, elbow, lean, bob;
};

std::shared_ptr<AnimationClip> GaitClip(const char* name, const Gait& g) {
    auto clip = AnimationClip::Create(name, g.length, true);
    const float L = g.length;
    TurnX(*clip, B::ThighL, Cycle(L, -g.thigh, g.thigh));
    TurnX(*clip, B::ThighR, Cycle(L, g.thigh, -g.thigh));
    // A knee is bent while its leg swings back and comes through.
    TurnX(*clip, B::ShinL, Cycle(L, g.kneeStraight, g.kneeBent));
    TurnX(*clip, B::ShinR, Cycle(L, g.kneeBent, g.kneeStraight));
    TurnXZ(*clip, B::ArmL, Cycle(L, g.arm, -g.arm), Cycle(L, -4.0f, -6.0f));
    TurnXZ(*clip, B::ArmR, Cycle(L, -g.arm, g.arm), Cycle(L, 4.0f, 6.0f));
    TurnX(*clip, B::ForearmL, Cycle(L, g.elbow, g.elbow - 10.0f));
    TurnX(*clip, B::ForearmR, Cycle(L, g.elbow - 10.0f, g.elbow));
    TurnX(*clip, B::Spine, Cycle(L, g.lean, g.lean + 3.0f));
    TurnX(*clip, B::Head, Cycle(L, -g.lean * 0.5f, -g.lean * 0.5f - 2.0f));
    RaiseHips(*clip, TwiceACycle(L, kFigureHipsHeight, kFigureHipsHeight - g.bob));
    return clip;
}

std::shared_ptr<AnimationClip> IdleClip() {
    // Breathing: the same bones as the gaits, so cross-fades never pass through a T.
    return GaitClip("Idle", {2.0f, 0.0f, 2.0f, 4.0f, 2.0f, -8.0f, 0.0f, 0.01f});
}
std::shared_ptr<AnimationClip> WalkClip() {
    // Half a second a stride pair at normal playback; the human walks at half playback.
    return GaitClip("Walk", {0.5f, 25.0f, 5.0f, 35.0f, 20.0f, -15.0f, 3.0f, 0.03f});
}
std::shared_ptr<AnimationClip> RunClip() {
    return GaitClip("Run", {0.36f, 45.0f, 15.0f, 90.0f, 40.0f, -80.0f, 12.0f, 0.07f});
}

// The weapon in the right hand at the hip, pointing ahead; the left hand near it.
void HoldWeapon(AnimationClip& clip, float length, float aim) {
    const float L = length;
    TurnXZ(clip, B::ArmR, AnimationCurve::Constant(0, L, -35.0f - aim * 53.0f),
           AnimationCurve::Constant(0, L, 0.0f));
    TurnX(clip, B::ForearmR, AnimationCurve::Constant(0, L, -55.0f * (1.0f - aim)));
    TurnXZ(clip, B::ArmL, AnimationCurve::Constant(0, L, -40.0f - aim * 40.0f),
           AnimationCurve::Constant(0, L, 25.0f + aim * 10.0f));
    TurnX(clip, B::ForearmL, AnimationCurve::Constant(0, L, -60.0f * (1.0f - aim) - 20.0f * aim));
}

std::shared_ptr<AnimationClip> ArmedClip() {
    auto clip = AnimationClip::Create("Armed", 1.0f, true);
    HoldWeapon(*clip, 1.0f, 0.0f);
    return clip;
}

std::shared_ptr<AnimationClip> FireClip() {
    // Up to the shoulder, the shot's kick at 0.1 s, and down again.
    auto clip = AnimationClip::Create("Fire", 0.4f, false);
    TurnXZ(*clip, B::ArmR, Keys({{0.0f, -35.0f}, {0.08f, -88.0f}, {0.3f, -86.0f}, {0.4f, -35.0f}}),
           AnimationCurve::Constant(0.0f, 0.4f, 0.0f));
    TurnX(*clip, B::ForearmR,
          Keys({{0.0f, -55.0f}, {0.08f, 0.0f}, {0.12f, -22.0f}, {0.3f, -4.0f}, {0.4f, -55.0f}}));
    TurnXZ(*clip, B::ArmL, Keys({{0.0f, -40.0f}, {0.08f, -80.0f}, {0.3f, -80.0f}, {0.4f, -40.0f}}),
           Keys({{0.0f, 25.0f}, {0.08f, 35.0f}, {0.4f, 25.0f}}));
    TurnX(*clip, B::ForearmL,
          Keys({{0.0f, -60.0f}, {0.08f, -20.0f}, {0.3f, -20.0f}, {0.4f, -60.0f}}));
    return clip;
}

std::shared_ptr<AnimationClip> StrikeClip() {
    // A jab of the right fist from a guard, once every 0.6 s while attacking.
    auto clip = AnimationClip::Create("Strike", 0.6f, true);
    TurnX(*clip, B::ArmR, Keys({{0.0f, -30.0f}, {0.15f, -95.0f}, {0.3f, -30.0f}, {0.6f, -30.0f}}));
    TurnX(*clip, B::ForearmR,
          Keys({{0.0f, -100.0f}, {0.15f, -5.0f}, {0.3f, -100.0f}, {0.6f, -100.0f}}));
    TurnX(*clip, B::ArmL, AnimationCurve::Constant(0.0f, 0.6f, -50.0f));
    TurnX(*clip, B::ForearmL, AnimationCurve::Constant(0.0f, 0.6f, -100.0f));
    return clip;
}

std::shared_ptr<AnimationClip> DeathClip() {
    // Knees give, the body arches back and the arms fly out; then physics takes it.
    const float L = kDeathSeconds;
    auto clip = AnimationClip::Create("Death", L, false);
    const auto to = [L](float end) { return AnimationCurve::EaseInOut(0.0f, 0.0f, L, end); };
    RaiseHips(*clip,
              AnimationCurve::EaseInOut(0.0f, kFigureHipsHeight, L, kFigureHipsHeight - 0.25f));
    TurnX(*clip, B::Hips, to(-15.0f));
    TurnX(*clip, B::Spine, to(-20.0f));
    TurnX(*clip, B::Head, to(-25.0f));
    TurnX(*clip, B::ThighL, to(-35.0f));
    TurnX(*clip, B::ThighR, to(-20.0f));
    TurnX(*clip, B::ShinL, to(60.0f));
    TurnX(*clip, B::ShinR, to(45.0f));
    TurnXZ(*clip, B::ArmL, to(-40.0f), to(-60.0f));
    TurnXZ(*clip, B::ArmR, to(-30.0f), to(60.0f));
    return clip;
}

AnimatorState& StateOf(AnimatorController& c, int layer, const char* name) {
    for (const auto& s : c.layers()[size_t(layer)].states)
        if (s->name() == name) return *s;
    throw std::logic_error(std::string("no state ") + name);
}

void AddLocomotion(AnimatorController& c) {
    c.AddParameter("Speed", P::Float);
    const int base = c.AddLayer("Base Layer");
    const float walkBack = kWalkFromSpeed * 0.6f;
    const float runBack = kRunFromSpeed - 0.4f;
    c.AddState(base, "Idle", IdleClip());
    c.AddState(base, "Walk", WalkClip());
    c.AddState(base, "Run", RunClip());
    const auto link = [&](const char* from, const char* to, M mode, float speed) {
        StateOf(c, base, from)
            .AddTransition(to)
            .AddCondition(mode, "Speed", speed)
            .WithDuration(0.15f);
    };
    link("Idle", "Run", M::Greater, kRunFromSpeed);
    link("Idle", "Walk", M::Greater, kWalkFromSpeed);
    link("Walk", "Run", M::Greater, kRunFromSpeed);
    link("Walk", "Idle", M::Less, walkBack);
    link("Run", "Idle", M::Less, walkBack);
    link("Run", "Walk", M::Less, runBack);
}

// The arms' layer: empty (the gait shows through) or holding the weapon.
int AddUpperBody(AnimatorController& c) {
    c.AddParameter("Armed", P::Bool);
    const int upper = c.AddLayer("Upper Body");
    c.AddState(upper, "Empty");
    c.AddState(upper, "Armed", ArmedClip())
        .AddTransition("Empty")
        .AddCondition(M::IfNot, "Armed")
        .WithDuration(0.2f);
    return upper;
}

}  // namespace

std::shared_ptr<AnimatorController> HummanFigureController() {
    static const auto controller = [] {
        auto c = AnimatorController::Create("Humman");
        AddLocomotion(*c);
        const int upper = AddUpperBody(*c);
        StateOf(*c, upper, "Empty")
            .AddTransition("Armed")
            .AddCondition(M::If, "Armed")
            .WithDuration(0.2f);
        AnimatorState& fire = c->AddState(upper, "Fire", FireClip());
        fire.AddTransition("Armed")
            .WithExitTime(1.0f)
            .AddCondition(M::If, "Armed")
            .WithDuration(0.1f);
        fire.AddTransition("Empty")
            .WithExitTime(1.0f)
            .AddCondition(M::IfNot, "Armed")
            .WithDuration(0.1f);
        return c;
    }();
    return controller;
}

std::shared_ptr<AnimatorController> AlliesFigureController() {
    static const auto controller = [] {
        auto c = AnimatorController::Create("Allies");
        AddLocomotion(*c);
        c->AddParameter("Move", P::Float);
        c->AddParameter("Attack", P::Bool);
        const int upper = AddUpperBody(*c);
        StateOf(*c, upper, "Empty")
            .AddTransition("Strike")
            .AddCondition(M::If, "Attack")
            .WithDuration(0.1f);
        c->AddState(upper, "Strike", StrikeClip())
            .AddTransition("Empty")
            .AddCondition(M::IfNot, "Attack")
            .WithDuration(0.2f);
        return c;
    }();
    return controller;
}

std::shared_ptr<AnimatorController> LimpFigureController() {
    static const auto controller = [] {
        auto c = AnimatorController::Create("LimpFigure");
        c->AddState(c->AddLayer("Base Layer"), "Death", DeathClip());
        return c;
    }();
    return controller;
}

}  // namespace content
