#pragma once
// The data of one character state (standing, crouching, aiming, running) for one view.
#include <memory>

#include "motion/a_curves.h"
#include "motion/feel_state_offset.h"
#include "motion/sway_data.h"

namespace Velmora::Brackfield {

struct FeelState {
    std::shared_ptr<FeelStateOffset> offset;
    std::shared_ptr<SwayData> swayData;
    std::shared_ptr<ACurves> jumpingCurves;
    std::shared_ptr<ACurves> fallingCurves;
    std::shared_ptr<ACurves> landingCurves;

    FeelStateOffset* Offset() const { return offset.get(); }
    SwayData* GetSwayData() const { return swayData.get(); }
    ACurves* JumpingCurves() const { return jumpingCurves.get(); }
    ACurves* FallingCurves() const { return fallingCurves.get(); }
    ACurves* LandingCurves() const { return landingCurves.get(); }
};

}  // namespace Velmora::Brackfield
