#pragma once
// The four states of one view's feel, chosen from the arms state machine's flags.
#include "motion/feel_state.h"

namespace engine {
class Animator;
}

namespace Velmora::Brackfield {

// The character states a feel tells apart, in the order they are tested.
enum class FeelStateName { Running, Aiming, Crouching, Standing };

class Feel {
public:
    FeelState standing;
    FeelState crouching;
    FeelState aiming;
    FeelState running;

    const FeelState& Standing() const { return standing; }
    const FeelState& Crouching() const { return crouching; }
    const FeelState& Aiming() const { return aiming; }
    const FeelState& Running() const { return running; }

    // "Running" wins over "Aim", which wins over "Crouching"; otherwise standing. Without a
    // state machine, standing.
    const FeelState& GetState(const engine::Animator* characterAnimator) const {
        return Get(Choose(characterAnimator));
    }
    static FeelStateName Choose(const engine::Animator* characterAnimator);
    const FeelState& Get(FeelStateName name) const;
};

}  // namespace Velmora::Brackfield
