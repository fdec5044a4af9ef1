#pragma once
// Plays the jumping curves after a take-off and the falling curves after them (or at once when
// the character walked off an edge); nothing on the ground.
#include <memory>

#include "motion/a_curves.h"
#include "motion/motion.h"
#include "motion/motion_type.h"
#include "motion/spring.h"

namespace engine {
class Animator;
}

namespace Velmora::Brackfield {

class FeelManager;
class MovementBehaviour;

class JumpMotion : public Motion {
public:
    void Tick() override;
    engine::Vector3 GetLocation() override;
    engine::Vector3 GetEulerAngles() override;

    engine::Ref<FeelManager> feelManager;
    engine::Ref<MovementBehaviour> movementBehaviour;
    engine::Ref<engine::Animator> characterAnimator;
    MotionType motionType = MotionType::Camera;
    Velmora::Spring springLocation;
    Velmora::Spring springRotation;
    std::shared_ptr<Velmora::ACurves> playedCurves;
};

}  // namespace Velmora::Brackfield
