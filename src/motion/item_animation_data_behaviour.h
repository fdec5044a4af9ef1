#pragma once
// What an item (each weapon's object) tells the view motions about itself.
#include "motion/motion_type.h"
#include "platform/core/component.h"

namespace Velmora::Brackfield {

class ItemOffsets;
class LeaningData;
class LowerData;
class RecoilData;

class ItemAnimationDataBehaviour : public engine::Component {
public:
    virtual RecoilData* GetCameraRecoilData() const = 0;
    virtual RecoilData* GetWeaponRecoilData() const = 0;
    // The weapon's recoil for Item, the camera's for any other type.
    virtual RecoilData* GetRecoilData(MotionType type) const = 0;
    virtual LowerData* GetLowerData() const = 0;
    virtual LeaningData* GetLeaningData() const = 0;
    virtual ItemOffsets* GetItemOffsets() const = 0;
};

}  // namespace Velmora::Brackfield
