/*
 * Declares a motion that keeps its chosen curves between Tick and the getters, with one spring for
 * location and one for rotation.
 */
#pragma once
// Leans a view along the item's leaning curves, keyed by the lean input.
#include <memory>

#include "motion/a_curves.h"
#include "motion/motion.h"
#include "motion/motion_type.h"
#include "motion/spring.h"

namespace engine {
class Animator;
}

namespace Velmora::Brackfield {

class CharacterBehaviour;
class InventoryBehaviour;

class LeaningMotion : public Motion {
public:
    void Tick() override;
    engine::Vector3 GetLocation() override;
    engine::Vector3 GetEulerAngles() override;

    // This and the two references below must all be set; otherwise Tick logs an error and leaves
    // the targets alone.
    engine::Ref<InventoryBehaviour> inventoryBehaviour;
    engine::Ref<CharacterBehaviour> characterBehaviour;
    engine::Ref<engine::Animator> characterAnimator;
    MotionType motionType = MotionType::Camera;
    Velmora::Spring springLocation;
    Velmora::Spring springRotation;
    // Shared ownership, so the spring settings stay readable even if the item they came from is
    // gone.
    std::shared_ptr<Velmora::ACurves> leaningCurves;
};

}  // namespace Velmora::Brackfield
