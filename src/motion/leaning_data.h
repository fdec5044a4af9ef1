#pragma once
// The curves that lean each view, aiming or not, keyed by the lean input.
#include <memory>

#include "motion/a_curves.h"
#include "motion/motion_type.h"

namespace Velmora::Brackfield {

class LeaningData {
public:
    std::shared_ptr<ACurves> itemAiming;
    std::shared_ptr<ACurves> itemStanding;
    std::shared_ptr<ACurves> cameraAiming;
    std::shared_ptr<ACurves> cameraStanding;

    // A type that is neither view reads the item's standing curves.
    const std::shared_ptr<ACurves>& GetCurves(MotionType type, bool aiming) const {
        switch (type) {
            case MotionType::Item:
                return aiming ? itemAiming : itemStanding;
            case MotionType::Camera:
                return aiming ? cameraAiming : cameraStanding;
        }
        return itemStanding;
    }
};

}  // namespace Velmora::Brackfield
