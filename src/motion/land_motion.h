#pragma once
// Plays the landing curves from the frame the character touches down.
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

class LandMotion : public Motion {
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
    // Game time of the last touch-down; 0 until the first.
    float landingTime = 0.0f;
};

}  // namespace Velmora::Brackfield
