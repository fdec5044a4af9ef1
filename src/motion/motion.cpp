/*
 * Registers a motion with its applier and holds the spring step that motions share.
 */
#include "motion/motion.h"

#include "motion/motion_applier.h"
#include "platform/core/game_object.h"

namespace Velmora::Brackfield {

void Motion::Awake() {
    if (!motionApplier) motionApplier = engine::Ref<MotionApplier>(GetComponent<MotionApplier>());
    // Subscribe keeps duplicates, so a second Awake would make the motion count twice. With no
    // applier found, nothing is subscribed.
    if (MotionApplier* applier = motionApplier.get()) applier->Subscribe(*this);
}

engine::Vector3 Motion::Advance(Velmora::Spring& spring, const Velmora::SpringSettings* settings) {
    if (!settings) return engine::Vector3(0.0f);
    return spring.Evaluate(*settings);
}

}  // namespace Velmora::Brackfield
