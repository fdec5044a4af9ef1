#pragma once
// Moves a view to the item's lowered pose while the weapon is lowered, and back.
#include <memory>

#include "motion/lower_data.h"
#include "motion/motion.h"
#include "motion/spring.h"

namespace Velmora::Brackfield {

class CharacterBehaviour;
class InventoryBehaviour;
class LowerWeapon;

class LoweredMotion : public Motion {
public:
    void Tick() override;
    engine::Vector3 GetLocation() override;
    engine::Vector3 GetEulerAngles() override;

    engine::Ref<LowerWeapon> lowerWeapon;
    engine::Ref<CharacterBehaviour> characterBehaviour;
    engine::Ref<InventoryBehaviour> inventoryBehaviour;
    Velmora::Spring loweredSpringLocation;
    Velmora::Spring loweredSpringRotation;
    std::shared_ptr<LowerData> lowerData;

private:
    // Without its data the motion says so and gives zero.
    engine::Vector3 AdvanceWithData(Velmora::Spring& spring);
};

}  // namespace Velmora::Brackfield
