/*
 * Follows manager, preset and feel, carrying a null forward so that a gap at any step reaches one
 * shared check and logs one error.
 */
#include "motion/airborne_feel.h"

#include "kit/log.h"
#include "motion/feel_manager.h"
#include "platform/core/game_object.h"

namespace Velmora::Brackfield {

const FeelState* AirborneFeelState(const engine::Component& motion, const FeelManager* feelManager,
                                   const MovementBehaviour* movement,
                                   const engine::Animator* characterAnimator, MotionType type) {
    const FeelPreset* preset = feelManager ? feelManager->Preset() : nullptr;
    const Feel* feel = preset ? preset->GetFeel(type) : nullptr;
    // `movement` must exist but is not read here; the animator selects the state.
    if (!feel || !movement || !characterAnimator) {
        Log::ReferenceError(motion, motion.gameObject());
        return nullptr;
    }
    return &feel->GetState(characterAnimator);
}

}  // namespace Velmora::Brackfield
