#pragma once
// The feel of both views: the camera's and the held item's.
#include <memory>

#include "motion/feel.h"
#include "motion/motion_type.h"

namespace Velmora::Brackfield {

class FeelPreset {
public:
    std::shared_ptr<Feel> cameraFeel;
    std::shared_ptr<Feel> itemFeel;

    // nullptr for a type that is neither.
    Feel* GetFeel(MotionType type) const {
        switch (type) {
            case MotionType::Camera:
                return cameraFeel.get();
            case MotionType::Item:
                return itemFeel.get();
        }
        return nullptr;
    }
};

}  // namespace Velmora::Brackfield
