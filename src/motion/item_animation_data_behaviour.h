#pragma once
// What an item (each weapon's object) tells the view motions about itself.
#include <memory>

#include "motion/motion_type.h"
#include "platform/core/component.h"

namespace Velmora::Brackfield {

class ItemOffsets;
class LeaningData;
class LowerData;
class RecoilData;

// Shared handles: a motion keeps what it read while the item may go away.
class ItemAnimationDataBehaviour : public engine::Component {
public:
    virtual std::shared_ptr<RecoilData> GetCameraRecoilData() const = 0;
    virtual std::shared_ptr<RecoilData> GetWeaponRecoilData() const = 0;
    // The weapon's recoil for Item, the camera's for any other type.
    virtual std::shared_ptr<RecoilData> GetRecoilData(MotionType type) const = 0;
    virtual std::shared_ptr<LowerData> GetLowerData() const = 0;
    virtual std::shared_ptr<LeaningData> GetLeaningData() const = 0;
    virtual std::shared_ptr<ItemOffsets> GetItemOffsets() const = 0;
};

}  // namespace Velmora::Brackfield
