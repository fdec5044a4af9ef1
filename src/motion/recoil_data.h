#pragma once
// The recoil curves of one view, keyed by the shot number of the burst, aiming or not.
#include <memory>

#include "motion/a_curves.h"

namespace Velmora::Brackfield {

class RecoilData {
public:
    float standingStateMultiplier = 1.0f;
    std::shared_ptr<ACurves> standingState;
    float aimingStateMultiplier = 1.0f;
    std::shared_ptr<ACurves> aimingState;

    float StandingStateMultiplier() const { return standingStateMultiplier; }
    ACurves* StandingState() const { return standingState.get(); }
    float AimingStateMultiplier() const { return aimingStateMultiplier; }
    ACurves* AimingState() const { return aimingState.get(); }
};

}  // namespace Velmora::Brackfield
