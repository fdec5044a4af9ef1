#pragma once
// An explosive barrel: once something sets `explode` it goes off a moment later (drawn between
// `minimumTime` and `maximumTime`, so a row of barrels goes off one after another rather than in
// one frame), pushing, setting off and striking what is around it, and is gone.
#include "effects/blast.h"
#include "platform/core/component.h"
#include "platform/core/prefab.h"
#include "platform/core/routine.h"

namespace Velmora::Brackfield {

class ExplosiveBarrelScript : public engine::Component {
public:
    // Set by bullets and blasts.
    bool explode = false;
    engine::Prefab explosionTemplate;
    float minimumTime = 0.05f;
    float maximumTime = 0.25f;
    // Three hits: a nextbot beside a barrel dies with it.
    BlastSettings blast{2000.0f, 6.0f, 3.0f, 3};

    bool HasGoneOff() const { return goingOff_; }

    void Update() override;

private:
    engine::Routine Explode();
    bool goingOff_ = false;
};

}  // namespace Velmora::Brackfield
