#pragma once
// Moves a view to where the item sits in the character's state (running, aiming with the scope's
// offset, crouching, standing), plus what the action animations add.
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

class OffsetMotion : public Motion {
public:
    void Tick() override;
    engine::Vector3 GetLocation() override;
    engine::Vector3 GetEulerAngles() override;

    engine::Ref<FeelManager> feelManager;
    engine::Ref<engine::Animator> characterAnimator;
    engine::Ref<CharacterBehaviour> characterBehaviour;
    engine::Ref<InventoryBehaviour> inventoryBehaviour;
    MotionType motionType = MotionType::Camera;
    Velmora::Spring springLocation;
    Velmora::Spring springRotation;
    FeelState feelState;
};

}  // namespace Velmora::Brackfield
