/*
 * Gives code one integer constant for each listed animator parameter, so that passing an id needs
 * no string at run time. The quoted text decides the value: it has to match the parameter's name
 * in the state machine, spaces included, while the C++ name may differ. A misspelt text still
 * compiles and simply yields the id of another name.
 */
#pragma once
// Identifiers of the arms state machine's parameters, from their names by the animation
// system's hash (computed at compile time).
#include "platform/anim/animator_hash.h"

namespace Velmora::Brackfield {

// Every member is a static constant, so the struct is used by its scope and needs no instance.
struct AHashes {
    static constexpr int Leaning = engine::AnimatorStringToHash("Leaning");
    static constexpr int Aim = engine::AnimatorStringToHash("Aim");
    static constexpr int Crouching = engine::AnimatorStringToHash("Crouching");
    // "Leaning" and "Leaning Input" are two parameters with separate ids; one cannot stand in for
    // the other.
    static constexpr int LeaningInput = engine::AnimatorStringToHash("Leaning Input");
    static constexpr int Stop = engine::AnimatorStringToHash("Stop");
    // Character also sets "Reloading", "Holstered" and "Bolt Action" by string, so renaming one of
    // these parameters means changing both places.
    static constexpr int Reloading = engine::AnimatorStringToHash("Reloading");
    static constexpr int Inspecting = engine::AnimatorStringToHash("Inspecting");
    static constexpr int Meleeing = engine::AnimatorStringToHash("Meleeing");
    static constexpr int Grenading = engine::AnimatorStringToHash("Grenading");
    // The constant is shorter than its parameter: the id belongs to "Bolt Action", not to "Bolt".
    static constexpr int Bolt = engine::AnimatorStringToHash("Bolt Action");
    static constexpr int Holstering = engine::AnimatorStringToHash("Holstering");
    static constexpr int Holstered = engine::AnimatorStringToHash("Holstered");
    static constexpr int Running = engine::AnimatorStringToHash("Running");
    static constexpr int Lowered = engine::AnimatorStringToHash("Lowered");
    static constexpr int AlphaActionOffset = engine::AnimatorStringToHash("Alpha Action Offset");
    static constexpr int AlphaIKHandLeft = engine::AnimatorStringToHash("Alpha IK Hand Left");
    static constexpr int AlphaIKHandRight = engine::AnimatorStringToHash("Alpha IK Hand Right");
    // Hashed from "Aiming", without the word alpha, and distinct from Aim above, which is hashed
    // from "Aim".
    static constexpr int AimingAlpha = engine::AnimatorStringToHash("Aiming");
    static constexpr int Movement = engine::AnimatorStringToHash("Movement");
    static constexpr int LeaningForward = engine::AnimatorStringToHash("Leaning Forward");
    static constexpr int AimingSpeedMultiplier =
        engine::AnimatorStringToHash("Aiming Speed Multiplier");
    static constexpr int Turning = engine::AnimatorStringToHash("Turning");
    static constexpr int Horizontal = engine::AnimatorStringToHash("Horizontal");
    static constexpr int Vertical = engine::AnimatorStringToHash("Vertical");
    // The three play rates are separate parameters. Mind the spelling in the texts: "Forward" has
    // no final s, "Backwards" has one.
    static constexpr int PlayRateLocomotionForward =
        engine::AnimatorStringToHash("Play Rate Locomotion Forward");
    static constexpr int PlayRateLocomotionSideways =
        engine::AnimatorStringToHash("Play Rate Locomotion Sideways");
    static constexpr int PlayRateLocomotionBackwards =
        engine::AnimatorStringToHash("Play Rate Locomotion Backwards");
};

}  // namespace Velmora::Brackfield
