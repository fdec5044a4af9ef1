#pragma once
// Lets a view lag and tilt with the look and movement input, per character state.
#include "motion/feel_state.h"
#include "motion/motion.h"
#include "motion/motion_type.h"
#include "motion/spring.h"

namespace engine {
class Animator;
}

namespace Velmora::Brackfield {

class CharacterBehaviour;
class FeelManager;
class InventoryBehaviour;

class SwayMotion : public Motion {
public:
    void Tick() override;
    engine::Vector3 GetLocation() override;
    engine::Vector3 GetEulerAngles() override;

    engine::Ref<FeelManager> feelManager;
    engine::Ref<engine::Animator> characterAnimator;
    engine::Ref<InventoryBehaviour> inventoryBehaviour;
    engine::Ref<CharacterBehaviour> characterBehaviour;
    MotionType motionType = MotionType::Camera;
    Velmora::Spring springLocation;
    Velmora::Spring springRotation;
    FeelState feelState;
};

}  // namespace Velmora::Brackfield
