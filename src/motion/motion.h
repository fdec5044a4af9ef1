#pragma once
// A procedural motion: each frame its applier asks it for new spring targets (Tick), then for
// the springs' location and Euler angles, which it weighs by `alpha` and sums with the others.
#include "motion/a_curves.h"
#include "motion/spring.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vector.h"

namespace Velmora::Brackfield {

class MotionApplier;

class Motion : public engine::Component {
public:
    // Subscribes to `motionApplier`, or to the applier on its own object when none was set.
    void Awake() override;

    virtual void Tick() = 0;
    virtual engine::Vector3 GetLocation() = 0;
    virtual engine::Vector3 GetEulerAngles() = 0;

    float Alpha() const { return alpha; }

    float alpha = 1.0f;
    engine::Ref<MotionApplier> motionApplier;

protected:
    // The common pattern of GetLocation and GetEulerAngles: while the data asset that holds the
    // settings is missing the motion gives zero and its spring stays as it was.
    static engine::Vector3 Advance(Velmora::Spring& spring,
                                   const Velmora::SpringSettings* settings);
    // The same, with a curve asset's location or rotation spring settings.
    static engine::Vector3 AdvanceLocation(Velmora::Spring& spring,
                                           const Velmora::ACurves* curves) {
        return Advance(spring, curves ? &curves->locationSpring : nullptr);
    }
    static engine::Vector3 AdvanceRotation(Velmora::Spring& spring,
                                           const Velmora::ACurves* curves) {
        return Advance(spring, curves ? &curves->rotationSpring : nullptr);
    }
};

}  // namespace Velmora::Brackfield
