#include "motion/feel.h"

#include "character/a_hashes.h"
#include "platform/anim/animator.h"

namespace Velmora::Brackfield {

const FeelState& Feel::GetState(const engine::Animator* animator) const {
    if (!animator) return standing;
    if (animator->GetBool(AHashes::Running)) return running;
    if (animator->GetBool(AHashes::Aim)) return aiming;
    if (animator->GetBool(AHashes::Crouching)) return crouching;
    return standing;
}

}  // namespace Velmora::Brackfield
