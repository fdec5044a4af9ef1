/*
 * Moves a value towards a target by integrating a damped spring force, one frame per call.
 * Evaluate takes the frame time; Advance scales it by the speed, lets Plan split it and runs the
 * sub-steps on local copies, which are stored back together at the end.
 */
#include "motion/spring.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/time.h"

namespace Velmora {

namespace {

bool Usable(const SpringSettings& s) {
    return s.mass != 0.0f && std::isfinite(s.mass) && std::isfinite(s.damping) &&
           std::isfinite(s.stiffness) && std::isfinite(s.speed);
}

}  // namespace

Spring::SubSteps Spring::Plan(float d, float step) {
    const bool shortFrame = !(d > step);
    const float h = shortFrame ? d - kShortFrameTail : step;
    if (!(d > kShortFrameTail) || !(h > 0.0f)) return {};
    const float n = std::ceil(d / h);
    if (!(n > 0.0f)) return {};
    if (shortFrame && n > float(kMaxShortFrameSubSteps))
        return {kMaxShortFrameSubSteps, d / float(kMaxShortFrameSubSteps)};
    return {int(n), h};
}

Spring::Spring() = default;

Spring::Spring(const SpringSettings& s) {
    Adjust(s);
}

void Spring::Reset() {
    currentValue = start;
    currentVelocity = initialVelocity;
    currentAcceleration = engine::Vector3(0.0f);
}

void Spring::Adjust(const SpringSettings& s) {
    if (Usable(s)) {
        settings = s;
        refusedReported_ = false;
        return;
    }
    // Said once until usable settings come: a motion copies its asset's settings every frame.
    if (refusedReported_) return;
    refusedReported_ = true;
    engine::Debug::LogErrorf(
        "Spring: settings with mass {} (damping {}, stiffness {}, speed {}) are refused; the "
        "force is divided by the mass, which must be a non-zero number. The spring keeps its "
        "previous settings.",
        s.mass, s.damping, s.stiffness, s.speed);
}

// Runs before the target is computed: counting from zero, a force with frames at 3 acts in two
// advances and is dropped at the start of the third. A force with frames below 1 is not counted
// and stays.
void Spring::CountHeldForce() {
    if (heldForce.frames < 1) return;
    if (++hFrames >= heldForce.frames) {
        hFrames = 0;
        heldForce = HeldForce{};
    }
}

const engine::Vector3& Spring::Evaluate() {
    return Advance(engine::Time::deltaTime());
}

const engine::Vector3& Spring::Evaluate(const SpringSettings& newSettings) {
    Adjust(newSettings);
    return Evaluate();
}

const engine::Vector3& Spring::Advance(float deltaTime) {
    CountHeldForce();
    // Waiting for the first advance lets start and initialVelocity be set after construction. It
    // also overwrites a velocity passed to UpdateEndValue before then.
    if (isFirstEvaluate) {
        Reset();
        isFirstEvaluate = false;
    }
    const float d = deltaTime * settings.speed;
    const SubSteps plan = Plan(d, stepSize);
    if (plan.count <= 0) return currentValue;

    engine::Vector3 position = currentValue;
    engine::Vector3 velocity = currentVelocity;
    engine::Vector3 acceleration = currentAcceleration;
    const engine::Vector3 target = end + heldForce.force;
    const int last = plan.count - 1;
    for (int i = 0; i < plan.count; ++i) {
        const float t = i == last ? d - plan.length * float(i) : plan.length;
        position += velocity * t + 0.5f * acceleration * t * t;
        // Uses the new position but the old velocity. The velocity then takes the mean of old and
        // new acceleration, so acceleration must be replaced last.
        const engine::Vector3 next =
            (-settings.stiffness * (position - target) - settings.damping * velocity) /
            settings.mass;
        velocity += 0.5f * (acceleration + next) * t;
        acceleration = next;
    }
    currentValue = position;
    currentVelocity = velocity;
    currentAcceleration = acceleration;
    return currentValue;
}

}  // namespace Velmora
