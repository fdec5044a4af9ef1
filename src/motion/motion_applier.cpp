/*
 * Ticks the subscribed motions in the order they subscribed, sums their weighted results and
 * writes the sum to a transform once per LateUpdate.
 */
#include "motion/motion_applier.h"

#include "motion/motion.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace Velmora::Brackfield {

MotionApplier::MotionApplier() {
    motions.reserve(8);
}

void MotionApplier::Awake() {
    thisTransform = engine::Ref<engine::Transform>(&transform());
}

void MotionApplier::Subscribe(Motion& motion) {
    motions.emplace_back(&motion);
}

void MotionApplier::LateUpdate() {
    engine::Vector3 finalLocation(0.0f);
    engine::Vector3 finalEulerAngles(0.0f);
    for (const engine::Ref<Motion>& handle : motions) {
        Motion* motion = handle.get();
        if (!motion) continue;
        // Tick goes first because the getters advance the springs towards the targets it sets. An
        // alpha of 0 still makes all three calls, so the springs keep moving while the motion adds
        // nothing.
        motion->Tick();
        finalLocation += motion->GetLocation() * motion->Alpha();
        finalEulerAngles += motion->GetEulerAngles() * motion->Alpha();
    }
    engine::Transform& t = thisTransform ? *thisTransform : transform();
    switch (applyMode) {
        case ApplyMode::Override:
            t.set_localPosition(finalLocation);
            t.set_localEulerAngles(finalEulerAngles);
            break;
        case ApplyMode::Add:
            // Adds to whatever pose the transform holds now: a steady sum of 0.1 makes 0.2 after
            // two frames unless something rewrites the pose in between.
            t.set_localPosition(t.localPosition() + finalLocation);
            t.set_localEulerAngles(t.localEulerAngles() + finalEulerAngles);
            break;
        default:
            break;
    }
}

}  // namespace Velmora::Brackfield
