#pragma once
// Sums the motions subscribed to it into its own object's local pose, after every frame.
#include <vector>

#include "motion/motion_type.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace Velmora::Brackfield {

class Motion;

class MotionApplier : public engine::Component {
public:
    MotionApplier();

    void Awake() override;
    void LateUpdate() override;

    // Appended as given, duplicates included; a motion stays for the applier's life.
    void Subscribe(Motion& motion);

    ApplyMode applyMode = ApplyMode::Override;
    // Handles, so a motion destroyed before its applier is passed over instead of called.
    std::vector<engine::Ref<Motion>> motions;
    engine::Ref<engine::Transform> thisTransform;
};

}  // namespace Velmora::Brackfield
