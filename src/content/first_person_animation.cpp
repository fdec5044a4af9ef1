/*
 * Builds the animator controllers of the first-person arms and of the weapons, from clips made of
 * a few keyed curves. Helpers shape a clip and add its events and parameter curves; BuildArms and
 * BuildWeapon then hang the clips on states and join those by name. An action finishes in two
 * steps: its end event tells the character, then the exit transition returns the layer to rest.
 * Both controllers are built on first use and shared, and ArmsControllerFor lays one weapon's
 * reload clips over the arms. ArmsActionEnds repeats the end events as a table, which has to
 * follow changes to the End calls.
 */
#include "content/first_person_animation.h"

#include <map>

#include "character/bolt_behaviour.h"
#include "character/play_sound_character_behaviour.h"
#include "platform/anim/animation_clip.h"
#include "platform/anim/animation_curve.h"
#include "platform/anim/animator_controller.h"
#include "platform/anim/animator_override_controller.h"

namespace content {

using namespace engine;

namespace {

using Type = AnimatorControllerParameterType;

// End events sit just before the clip's end, so they fire before the state is left.
constexpr float kEndLead = 0.02f;

// A curve through (time, value) pairs with flat tangents.
AnimationCurve Keys(std::initializer_list<std::pair<float, float>> keys) {
    std::vector<Keyframe> frames;
    for (const auto& [t, v] : keys) frames.emplace_back(t, v);
    return AnimationCurve(std::move(frames));
}

// A clip that dips the weapon holder by `drop` metres and tilts it by `tilt` degrees mid-way.
std::shared_ptr<AnimationClip> MotionClip(const char* name, float length, float drop, float tilt,
                                          bool loop = false) {
    auto clip = AnimationClip::Create(name, length, loop);
    // Both ends of the curves are 0, so the weapon leaves and rejoins its place without a step,
    // and a looping clip has no seam. A length of 1.6 with drop 0.12 and tilt 25 peaks at 0.8 s: y
    // at -0.12, x rotation at 25 degrees, z at -12.5.
    const float mid = 0.5f * length;
    clip->SetLocalPositionCurves(kArmsWeaponsPath, std::nullopt,
                                 Keys({{0.0f, 0.0f}, {mid, -drop}, {length, 0.0f}}), std::nullopt);
    clip->SetLocalEulerCurves(kArmsWeaponsPath, Keys({{0.0f, 0.0f}, {mid, tilt}, {length, 0.0f}}),
                              std::nullopt,
                              Keys({{0.0f, 0.0f}, {mid, -0.5f * tilt}, {length, 0.0f}}));
    return clip;
}

// An arm swinging forward by `swing` degrees and back.
std::shared_ptr<AnimationClip> ArmClip(const char* name, const char* path, float length,
                                       float swing) {
    auto clip = AnimationClip::Create(name, length);
    clip->SetLocalEulerCurves(path, Keys({{0.0f, 0.0f}, {0.5f * length, -swing}, {length, 0.0f}}),
                              std::nullopt, std::nullopt);
    return clip;
}

// Holds the weapon still at a fixed depth and tilt. The curves are constant, so the 1 s length is
// only the loop's period. The drop has to match where the neighbouring clips end and start, or the
// weapon jumps at the state change.
std::shared_ptr<AnimationClip> Pose(const char* name, float drop, float tilt) {
    auto clip = AnimationClip::Create(name, 1.0f, true);
    clip->SetLocalPositionCurves(kArmsWeaponsPath, std::nullopt,
                                 AnimationCurve::Constant(0.0f, 1.0f, -drop), std::nullopt);
    clip->SetLocalEulerCurves(kArmsWeaponsPath, AnimationCurve::Constant(0.0f, 1.0f, tilt),
                              std::nullopt, std::nullopt);
    return clip;
}

// The arms' IK pulls each hand to the weapon by "Alpha IK Hand Left/Right" (the idle holds both
// at 1); an action lets the left hand go and back, and moves the weapon by its action offset
// ("Alpha Action Offset") while it lasts.
void LeftHandAway(AnimationClip& clip) {
    // Fractions of the length keep the hand in step with each weapon's reload time. In a 1.6 s
    // reload the weight reaches 0 at 0.24 s, stays there until 1.2 s and is back at 1 by 1.44 s,
    // ahead of the end event at 1.58 s.
    const float l = clip.length();
    clip.SetParameterCurve(
        "Alpha IK Hand Left",
        Keys({{0.0f, 1.0f}, {0.15f * l, 0.0f}, {0.75f * l, 0.0f}, {0.9f * l, 1.0f}}));
}
void ActionOffset(AnimationClip& clip) {
    const float l = clip.length();
    clip.SetParameterCurve("Alpha Action Offset",
                           Keys({{0.0f, 0.0f}, {0.2f * l, 1.0f}, {0.8f * l, 1.0f}, {l, 0.0f}}));
}

// Needs a clip longer than kEndLead, or the event would fall before time 0.
void End(AnimationClip& clip, const char* event) {
    clip.AddEvent(clip.length() - kEndLead, event);
}

// Fractions keep the events in order for different reload times. At 1.6 s the magazine events come
// at 0.4 s and 0.88 s, the ammunition at 0.96 s and the end at 1.58 s, so a reload broken off
// before 0.96 s raises no fill.
std::shared_ptr<AnimationClip> ReloadClip(const char* name, float length, bool empty) {
    auto clip = MotionClip(name, length, 0.12f, 25.0f);
    clip->AddEvent(0.25f * length, "OnSetActiveMagazine", 0);
    clip->AddEvent(0.55f * length, "OnSetActiveMagazine", 1);
    clip->AddEvent(0.6f * length, "OnAmmunitionFill", 0);
    // In a 2 s reload this comes at 1.6 s. The length must stay above 0.1 s, or 0.8 × length would
    // no longer lie before the end event at length - 0.02.
    if (empty) clip->AddEvent(0.8f * length, "OnSlideBack", 0);
    End(*clip, "OnAnimationEndedReload");
    LeftHandAway(*clip);
    ActionOffset(*clip);
    return clip;
}

using Sound = Velmora::Brackfield::PlaySoundCharacterBehaviour::SoundType;

// The state plays the character's or the weapon's sound of that kind when it is entered.
AnimatorState& WithSound(AnimatorState& state, Sound sound) {
    state.AddBehaviour<Velmora::Brackfield::PlaySoundCharacterBehaviour>().soundType = sound;
    return state;
}

// The exit time counts in clip lengths, not seconds, so it still fits when ArmsControllerFor puts
// in a longer reload clip. The state's layer must have a state named "Default".
void AddActionReturn(AnimatorState& state) {
    state.AddTransition("Default").WithExitTime(1.0f);
}

// States, transitions and conditions are tied together by plain strings, which must match letter
// for letter. No transition built here leads into "Reload", "Reload Empty", "Reload Open",
// "Inspect", the shots or the arm swings: a caller has to play those states directly.
std::shared_ptr<AnimatorController> BuildArms() {
    auto arms = AnimatorController::Create("Arms");
    for (const char* b :
         {"Holstered", "Reloading", "Bolt Action", "Aim", "Running", "Crouching", "Leaning"}) {
        arms->AddParameter(b, Type::Bool);
    }
    for (const char* f :
         {"Aiming", "Movement", "Leaning Forward", "Aiming Speed Multiplier", "Turning",
          "Horizontal", "Vertical", "Play Rate Locomotion", "Play Rate Locomotion Forward",
          "Play Rate Locomotion Sideways", "Play Rate Locomotion Backwards", "Leaning Input",
          "Alpha Action Offset", "Alpha IK Hand Left", "Alpha IK Hand Right"}) {
        arms->AddParameter(f, Type::Float);
    }

    const int base = arms->AddLayer("Layer Base");
    auto idle = AnimationClip::Create("Idle", 3.0f, true);
    idle->SetLocalPositionCurves(kArmsWeaponsPath, std::nullopt,
                                 Keys({{0.0f, 0.0f}, {1.5f, -0.006f}, {3.0f, 0.0f}}), std::nullopt);
    // The resting weights of both hands. No other clip here writes the right hand's weight, so
    // without its curve nothing in these clips would hold that hand to the weapon.
    idle->SetParameterCurve("Alpha IK Hand Left", AnimationCurve::Constant(0.0f, 3.0f, 1.0f));
    idle->SetParameterCurve("Alpha IK Hand Right", AnimationCurve::Constant(0.0f, 3.0f, 1.0f));
    arms->AddState(base, "Idle", idle);

    // Holstering both ways ends with the same event: the character waits on it before drawing.
    const int holster = arms->AddLayer("Layer Holster");
    // The clip has no curves, so this state leaves the weapon where the base layer puts it. The
    // reference is used again after more states are added, so AddState must not move the states
    // already made.
    AnimatorState& drawn =
        arms->AddState(holster, "Default", AnimationClip::Create("Drawn", 1.0f, true));
    // Ends at -0.5, which is also the depth of the "Holstered" pose and the start of the unholster
    // clip. Change the three together.
    auto holsterClip = AnimationClip::Create("Holster", 0.4f);
    holsterClip->SetLocalPositionCurves(kArmsWeaponsPath, std::nullopt,
                                        Keys({{0.0f, 0.0f}, {0.4f, -0.5f}}), std::nullopt);
    End(*holsterClip, "OnAnimationEndedHolster");
    auto unholsterClip = AnimationClip::Create("Unholster", 0.45f);
    unholsterClip->SetLocalPositionCurves(kArmsWeaponsPath, std::nullopt,
                                          Keys({{0.0f, -0.5f}, {0.45f, 0.0f}}), std::nullopt);
    End(*unholsterClip, "OnAnimationEndedHolster");
    AnimatorState& holstering =
        WithSound(arms->AddState(holster, "Holster", holsterClip), Sound::Holster);
    AnimatorState& holstered = arms->AddState(holster, "Holstered", Pose("Holstered", 0.5f, 0.0f));
    AnimatorState& unholstering =
        WithSound(arms->AddState(holster, "Unholster", unholsterClip), Sound::Unholster);
    drawn.AddTransition("Holster").AddCondition(AnimatorConditionMode::If, "Holstered");
    holstering.AddTransition("Holstered").WithExitTime(1.0f);
    // Turning back before 0.38 s skips this clip's end event, but the unholster clip raises the
    // same one at 0.43 s, so the character's wait still ends.
    holstering.AddTransition("Unholster").AddCondition(AnimatorConditionMode::IfNot, "Holstered");
    holstered.AddTransition("Unholster").AddCondition(AnimatorConditionMode::IfNot, "Holstered");
    unholstering.AddTransition("Default").WithExitTime(1.0f);
    unholstering.AddTransition("Holster").AddCondition(AnimatorConditionMode::If, "Holstered");

    const int actions = arms->AddLayer("Layer Actions");
    AnimatorState& ready =
        arms->AddState(actions, "Default", AnimationClip::Create("Actions Idle", 1.0f, true));
    AddActionReturn(arms->AddState(actions, "Reload", ReloadClip("Reload", 1.6f, false)));
    AddActionReturn(
        arms->AddState(actions, "Reload Empty", ReloadClip("Reload Empty", 2.0f, true)));
    // A reload one cartridge at a time: open, insert while "Reloading" holds, close.
    auto open = MotionClip("Reload Open", 0.5f, 0.08f, 15.0f);
    // "Reload Insert" is added only further down, so the target name cannot be resolved during
    // this call. Neither this clip nor the insert clip has an end event: the reload counts as over
    // only when "Reload Close" says so.
    arms->AddState(actions, "Reload Open", open).AddTransition("Reload Insert").WithExitTime(1.0f);
    auto insert = MotionClip("Reload Insert", 0.6f, 0.04f, 8.0f, true);
    insert->AddEvent(0.3f, "OnAmmunitionFill", 1);
    // Held constant because the clip loops: the ramps of LeftHandAway and ActionOffset would send
    // the hand and the weapon back and forth on each pass.
    insert->SetParameterCurve("Alpha IK Hand Left", AnimationCurve::Constant(0.0f, 0.6f, 0.0f));
    insert->SetParameterCurve("Alpha Action Offset", AnimationCurve::Constant(0.0f, 0.6f, 1.0f));
    AnimatorState& insertState = arms->AddState(actions, "Reload Insert", insert);
    // Checked at 0.594 s of a 0.6 s pass, after the fill event at 0.3 s, so closing does not cut
    // off a cartridge. The loop goes on for as long as "Reloading" stays true.
    insertState.AddTransition("Reload Close")
        .WithExitTime(0.99f)
        .AddCondition(AnimatorConditionMode::IfNot, "Reloading");
    auto close = MotionClip("Reload Close", 0.5f, 0.06f, 10.0f);
    End(*close, "OnAnimationEndedReload");
    AddActionReturn(arms->AddState(actions, "Reload Close", close));
    auto inspect = MotionClip("Inspect", 2.4f, 0.05f, -40.0f);
    End(*inspect, "OnAnimationEndedInspect");
    ActionOffset(*inspect);
    AddActionReturn(arms->AddState(actions, "Inspect", inspect));
    auto bolt = MotionClip("Bolt Action", 0.8f, 0.04f, 12.0f);
    bolt->AddEvent(0.4f, "OnEjectCasing");
    End(*bolt, "OnAnimationEndedBolt");
    AnimatorState& bolting =
        WithSound(arms->AddState(actions, "Bolt Action", bolt), Sound::BoltAction);
    bolting.AddBehaviour<Velmora::Brackfield::BoltBehaviour>();
    AddActionReturn(bolting);
    // This action starts from a parameter. The bool has to be false again when the 0.8 s clip is
    // over, or "Default" leads straight back into the bolt.
    ready.AddTransition("Bolt Action").AddCondition(AnimatorConditionMode::If, "Bolt Action");

    const int overlay = arms->AddLayer("Layer Overlay");
    arms->AddState(overlay, "Default", AnimationClip::Create("Overlay Idle", 1.0f, true));
    auto fire = AnimationClip::Create("Fire", 0.12f);
    // The kick peaks at 0.03 s and is gone by 0.12 s. On a layer of its own, a shot can play
    // without making the actions layer change state.
    fire->SetLocalPositionCurves(kArmsWeaponsPath, std::nullopt, std::nullopt,
                                 Keys({{0.0f, 0.0f}, {0.03f, -0.04f}, {0.12f, 0.0f}}));
    fire->SetLocalEulerCurves(kArmsWeaponsPath, Keys({{0.0f, 0.0f}, {0.03f, -4.0f}, {0.12f, 0.0f}}),
                              std::nullopt, std::nullopt);
    fire->AddEvent(0.02f, "OnEjectCasing");
    AddActionReturn(WithSound(arms->AddState(overlay, "Fire", fire), Sound::Fire));
    AddActionReturn(WithSound(
        arms->AddState(overlay, "Fire Empty", MotionClip("Fire Empty", 0.1f, 0.005f, -1.0f)),
        Sound::FireEmpty));

    // The left arm's clips carry the events; the right arm's only move, so nothing fires twice.
    const int left = arms->AddLayer("Layer Actions Arm Left");
    arms->AddState(left, "Default", AnimationClip::Create("Arm Left Idle", 1.0f, true));
    // The throw event at 0.55 s falls on the middle of the 1.1 s swing, where the arm is furthest
    // forward at -110 degrees. Move it if the length changes.
    auto throwLeft = ArmClip("Grenade Throw", kArmLeftPath, 1.1f, 110.0f);
    throwLeft->AddEvent(0.55f, "OnGrenade");
    End(*throwLeft, "OnAnimationEndedGrenadeThrow");
    // The weight stays 0 for the whole swing, since the IK would otherwise pull the hand back to
    // the weapon.
    throwLeft->SetParameterCurve("Alpha IK Hand Left",
                                 AnimationCurve::Constant(0.0f, throwLeft->length(), 0.0f));
    AddActionReturn(
        WithSound(arms->AddState(left, "Grenade Throw", throwLeft), Sound::GrenadeThrow));
    auto knifeLeft = ArmClip("Knife Attack", kArmLeftPath, 0.8f, 70.0f);
    knifeLeft->AddEvent(0.05f, "OnSetActiveKnife", 1);
    knifeLeft->AddEvent(0.7f, "OnSetActiveKnife", 0);
    End(*knifeLeft, "OnAnimationEndedMelee");
    knifeLeft->SetParameterCurve("Alpha IK Hand Left",
                                 AnimationCurve::Constant(0.0f, knifeLeft->length(), 0.0f));
    AddActionReturn(WithSound(arms->AddState(left, "Knife Attack", knifeLeft), Sound::Melee));

    const int right = arms->AddLayer("Layer Actions Arm Right");
    arms->AddState(right, "Default", AnimationClip::Create("Arm Right Idle", 1.0f, true));
    // The state names and lengths match the left arm's, so one name starts both layers and they
    // return to rest together.
    AddActionReturn(arms->AddState(right, "Grenade Throw",
                                   ArmClip("Grenade Throw Right", kArmRightPath, 1.1f, 20.0f)));
    AddActionReturn(arms->AddState(right, "Knife Attack",
                                   ArmClip("Knife Attack Right", kArmRightPath, 0.8f, 15.0f)));
    return arms;
}

std::shared_ptr<AnimatorController> BuildWeapon() {
    auto weapon = AnimatorController::Create("Weapon");
    weapon->AddParameter("Reloading", Type::Bool);
    weapon->AddParameter("Slide Back", Type::Bool);
    const int layer = weapon->AddLayer("Base");
    weapon->AddState(layer, "Idle", AnimationClip::Create("Weapon Idle", 1.0f, true));
    auto slide = [](const char* name, float length) {
        auto clip = AnimationClip::Create(name, length);
        clip->SetLocalPositionCurves("Slide", std::nullopt, std::nullopt,
                                     Keys({{0.0f, 0.0f}, {0.3f * length, -0.03f}, {length, 0.0f}}));
        return clip;
    };
    for (const char* state : {"Fire", "Reload", "Reload Open", "Reload Empty", "Bolt Action"}) {
        // Going through std::string compares the text; comparing the two pointers would compare
        // addresses. The slide is furthest back at 0.024 s in "Fire" and at 0.18 s in the others.
        weapon->AddState(layer, state, slide(state, std::string(state) == "Fire" ? 0.08f : 0.6f))
            .AddTransition("Idle")
            .WithExitTime(1.0f);
    }
    return weapon;
}

}  // namespace

const std::shared_ptr<AnimatorController>& ArmsController() {
    static const auto arms = BuildArms();
    return arms;
}

std::shared_ptr<RuntimeAnimatorController> ArmsControllerFor(const std::string& weapon,
                                                             ReloadTiming timing) {
    static std::map<std::string, std::shared_ptr<RuntimeAnimatorController>> made;
    // The key is the name alone, so the first call for a weapon fixes its timing and a later call
    // with another timing gets the first controller. The map has no lock: keep the calls on one
    // thread.
    auto& controller = made[weapon];
    if (controller) return controller;
    auto arms = std::make_shared<AnimatorOverrideController>(ArmsController(), "Arms " + weapon);
    // "Reload" and "Reload Empty" are the names BuildArms gives to both the states and their
    // clips, so a rename there has to be repeated here.
    arms->SetClip("Reload", ReloadClip("Reload", timing.reload, false));
    arms->SetClip("Reload Empty", ReloadClip("Reload Empty", timing.reloadEmpty, true));
    controller = arms;
    return controller;
}

const std::shared_ptr<AnimatorController>& WeaponController() {
    static const auto weapon = BuildWeapon();
    return weapon;
}

const std::vector<ActionEnd>& ArmsActionEnds() {
    // One row for each End call in BuildArms and for each use of ReloadClip there. The opening and
    // inserting states, the shots and the right arm have no row because their clips raise no end
    // event.
    static const std::vector<ActionEnd> ends = {
        {"Layer Holster", "Holster", "OnAnimationEndedHolster"},
        {"Layer Holster", "Unholster", "OnAnimationEndedHolster"},
        {"Layer Actions", "Reload", "OnAnimationEndedReload"},
        {"Layer Actions", "Reload Empty", "OnAnimationEndedReload"},
        {"Layer Actions", "Reload Close", "OnAnimationEndedReload"},
        {"Layer Actions", "Inspect", "OnAnimationEndedInspect"},
        {"Layer Actions", "Bolt Action", "OnAnimationEndedBolt"},
        {"Layer Actions Arm Left", "Grenade Throw", "OnAnimationEndedGrenadeThrow"},
        {"Layer Actions Arm Left", "Knife Attack", "OnAnimationEndedMelee"},
    };
    return ends;
}

}  // namespace content
