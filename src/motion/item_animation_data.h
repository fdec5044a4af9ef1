#pragma once
// The authored view-motion data of one item.
#include <memory>

#include "motion/item_animation_data_behaviour.h"
#include "motion/item_offsets.h"
#include "motion/leaning_data.h"
#include "motion/lower_data.h"
#include "motion/recoil_data.h"

namespace Velmora::Brackfield {

class ItemAnimationData : public ItemAnimationDataBehaviour {
public:
    RecoilData* GetCameraRecoilData() const override { return cameraRecoilData.get(); }
    RecoilData* GetWeaponRecoilData() const override { return weaponRecoilData.get(); }
    RecoilData* GetRecoilData(MotionType type) const override {
        return type == MotionType::Item ? GetWeaponRecoilData() : GetCameraRecoilData();
    }
    LowerData* GetLowerData() const override { return lowerData.get(); }
    LeaningData* GetLeaningData() const override { return leaningData.get(); }
    ItemOffsets* GetItemOffsets() const override { return itemOffsets.get(); }

    std::shared_ptr<ItemOffsets> itemOffsets;
    std::shared_ptr<LowerData> lowerData;
    std::shared_ptr<LeaningData> leaningData;
    std::shared_ptr<RecoilData> cameraRecoilData;
    std::shared_ptr<RecoilData> weaponRecoilData;
};

}  // namespace Velmora::Brackfield
