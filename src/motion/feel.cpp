/*
 * Picks one feel state from the animator's flags, then maps its name to the matching member of a
 * Feel.
 */
#include "motion/feel.h"

#include "character/a_hashes.h"
#include "platform/anim/animator.h"

namespace Velmora::Brackfield {

FeelStateName Feel::Choose(const engine::Animator* animator) {
    if (!animator) return FeelStateName::Standing;
    // The first set flag decides, so a character that is both aiming and crouching gets Aiming.
    if (animator->GetBool(AHashes::Running)) return FeelStateName::Running;
    if (animator->GetBool(AHashes::Aim)) return FeelStateName::Aiming;
    if (animator->GetBool(AHashes::Crouching)) return FeelStateName::Crouching;
    return FeelStateName::Standing;
}

const FeelState& Feel::Get(FeelStateName name) const {
    switch (name) {
        case FeelStateName::Running:
            return running;
        case FeelStateName::Aiming:
            return aiming;
        case FeelStateName::Crouching:
            return crouching;
        case FeelStateName::Standing:
            break;
    }
    // Standing and a value outside the enum both end here, so there is a state to refer to for any
    // input.
    return standing;
}

}  // namespace Velmora::Brackfield
