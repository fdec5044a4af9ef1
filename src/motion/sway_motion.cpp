/*
 * Turns look and movement input into targets for two springs, one for the location and one for the
 * rotation. Tick picks the feel state for the animator, sums the curve values of both inputs and
 * sets the targets. GetLocation and GetEulerAngles then advance their own spring with the settings
 * of the state that Tick stored.
 */
#include "motion/sway_motion.h"

#include "character/character_behaviour.h"
#include "character/inventory_behaviour.h"
#include "character/scope_behaviour.h"
#include "kit/log.h"
#include "motion/animation_curve_utilities.h"
#include "motion/equipped_item.h"
#include "motion/feel_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"

namespace Velmora::Brackfield {

namespace {

// Keeps the direction and limits the length to 1: (1, 1) becomes about (0.71, 0.71), while (0.3,
// 0.4) passes unchanged. Zero input takes the second branch, so nothing is divided by zero.
engine::Vector2 ClampToUnit(engine::Vector2 v) {
    const float sqr = v.x * v.x + v.y * v.y;
    return sqr > 1.0f ? v / std::sqrt(sqr) : v;
}

engine::Vector3 LocationTerm(const SwayDirection& d, float input) {
    return AnimationCurveUtilities::EvaluateCurves(d.locationCurves, input) * d.locationMultiplier;
}

engine::Vector3 RotationTerm(const SwayDirection& d, float input) {
    return AnimationCurveUtilities::EvaluateCurves(d.rotationCurves, input) * d.rotationMultiplier;
}

}  // namespace

void SwayMotion::Tick() {
    if (!feelManager || !characterBehaviour || !inventoryBehaviour || !characterAnimator) {
        Log::ReferenceError(*this, gameObject());
        return;
    }
    const engine::Vector2 look = ClampToUnit(characterBehaviour->GetInputLook());
    const engine::Vector2 move = ClampToUnit(characterBehaviour->GetInputMovement());

    FeelPreset* preset = feelManager->Preset();
    Feel* feel = preset ? preset->GetFeel(motionType) : nullptr;
    if (!feel) return;
    // Stored before the scope and sway checks, so the getters use this state's spring settings
    // even when no new target is set below. An early return leaves the old targets in place.
    feelState = feel->GetState(characterAnimator.get());

    ScopeBehaviour* scope = EquippedScope(*inventoryBehaviour);
    if (!scope) return;
    const SwayData* sway = feelState.swayData.get();
    if (!sway) return;
    const float s = scope->GetSwayMultiplier();

    const SwayType& l = sway->look;
    const SwayType& m = sway->movement;
    // The four terms add up, so looking and moving at once can sway further than either alone; the
    // scope's multiplier scales the whole sum.
    const engine::Vector3 location =
        s * ((LocationTerm(l.horizontal, look.x) + LocationTerm(m.horizontal, move.x)) +
             (LocationTerm(l.vertical, look.y) + LocationTerm(m.vertical, move.y)));
    const engine::Vector3 rotation =
        s * ((RotationTerm(l.horizontal, look.x) + RotationTerm(m.horizontal, move.x)) +
             (RotationTerm(l.vertical, look.y) + RotationTerm(m.vertical, move.y)));
    springLocation.UpdateEndValue(location);
    springRotation.UpdateEndValue(rotation);
}

// Passes null for the settings when the state has no sway data, which is also possible before Tick
// has stored a state.
engine::Vector3 SwayMotion::GetLocation() {
    const SwayData* sway = feelState.swayData.get();
    return Advance(springLocation, sway ? &sway->springSettings : nullptr);
}

engine::Vector3 SwayMotion::GetEulerAngles() {
    const SwayData* sway = feelState.swayData.get();
    return Advance(springRotation, sway ? &sway->springSettings : nullptr);
}

}  // namespace Velmora::Brackfield
