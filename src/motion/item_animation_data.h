/*
 * Holds an item's motion data as shared handles and hands out copies of them, so a motion that
 * keeps one co-owns the data. A field that was not assigned stays null, and the motions test for
 * that before reading.
 */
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
    std::shared_ptr<RecoilData> GetCameraRecoilData() const override { return cameraRecoilData; }
    std::shared_ptr<RecoilData> GetWeaponRecoilData() const override { return weaponRecoilData; }
    // Goes through the virtual getters, so a subclass that overrides one of them changes this
    // result too.
    std::shared_ptr<RecoilData> GetRecoilData(MotionType type) const override {
        return type == MotionType::Item ? GetWeaponRecoilData() : GetCameraRecoilData();
    }
    std::shared_ptr<LowerData> GetLowerData() const override { return lowerData; }
    std::shared_ptr<LeaningData> GetLeaningData() const override { return leaningData; }
    std::shared_ptr<ItemOffsets> GetItemOffsets() const override { return itemOffsets; }

    std::shared_ptr<ItemOffsets> itemOffsets;
    std::shared_ptr<LowerData> lowerData;
    std::shared_ptr<LeaningData> leaningData;
    std::shared_ptr<RecoilData> cameraRecoilData;
    std::shared_ptr<RecoilData> weaponRecoilData;
};

}  // namespace Velmora::Brackfield
