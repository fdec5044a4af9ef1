#pragma once
// Kicks a view along the recoil curves, keyed by the shot number of the current burst.
#include <memory>

#include "motion/a_curves.h"
#include "motion/motion.h"
#include "motion/motion_type.h"
#include "motion/spring.h"

namespace Velmora::Brackfield {

class CharacterBehaviour;
class InventoryBehaviour;

class RecoilMotion : public Motion {
public:
    void Tick() override;
    engine::Vector3 GetLocation() override;
    engine::Vector3 GetEulerAngles() override;

    engine::Ref<InventoryBehaviour> inventoryBehaviour;
    engine::Ref<CharacterBehaviour> characterBehaviour;
    MotionType motionType = MotionType::Camera;
    Velmora::Spring recoilSpringLocation;
    Velmora::Spring recoilSpringRotation;
    std::shared_ptr<Velmora::ACurves> recoilCurves;
};

}  // namespace Velmora::Brackfield
