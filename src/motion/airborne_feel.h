#pragma once
// The feel state the jump and land motions play, after their common reference checks.
#include "motion/motion_type.h"

namespace engine {
class Animator;
class Component;
}  // namespace engine

namespace Velmora::Brackfield {

class FeelManager;
class MovementBehaviour;
struct FeelState;

// Logs the missing-reference error for `motion` and gives nullptr when the feel manager, the
// movement or the state machine is missing, or the preset has no feel for `type`.
const FeelState* AirborneFeelState(const engine::Component& motion, const FeelManager* feelManager,
                                   const MovementBehaviour* movement,
                                   const engine::Animator* characterAnimator, MotionType type);

}  // namespace Velmora::Brackfield
