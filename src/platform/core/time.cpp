/*
 * Answers the static clock queries from the current world's TimeState, or from a default one when
 * no world is current, so a read does not fail for lack of a world. The setters refuse an
 * out-of-range value with an error log and keep the old one; an accepted value goes through
 * World::current(), which throws without a world.
 */
#include "platform/core/time.h"

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace engine {

namespace {
const TimeState& State() {
    static const TimeState idle;
    World* w = World::currentOrNull();
    return w ? w->time() : idle;
}
}  // namespace

float Time::time() {
    return float(timeAsDouble());
}
double Time::timeAsDouble() {
    const TimeState& s = State();
    // In a first frame of 0.05 s with 0.02 s steps, the two physics steps read 0.02 and 0.04 here,
    // and Update reads 0.05.
    return s.inFixedStep ? s.fixedTime : s.time;
}
float Time::deltaTime() {
    const TimeState& s = State();
    return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime;
}
float Time::unscaledTime() {
    return float(State().unscaledTime);
}
float Time::unscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return State().fixedDeltaTime;
}
float Time::fixedTime() {
    return float(State().fixedTime);
}
float Time::timeScale() {
    return State().timeScale;
}
float Time::maximumDeltaTime() {
    return State().maximumDeltaTime;
}
uint64_t Time::frameCount() {
    return State().frameCount;
}

void Time::set_timeScale(float scale) {
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(scale >= 0.0f) || scale > 100.0f) {
        Debug::LogError(fmt::format("Time scale must be between 0 and 100, got {}", scale));
        return;
    }
    World::current().time().timeScale = scale;
}

void Time::set_fixedDeltaTime(float step) {
    // Below a tenth of a millisecond one long frame would run thousands of physics steps.
    constexpr float kMinimumStep = TimeState::kMinimumStep;
    if (!(step >= kMinimumStep)) {
        Debug::LogError(
            fmt::format("Fixed delta time must be at least {} s, got {}", kMinimumStep, step));
        return;
    }
    World::current().time().fixedDeltaTime = step;
}

void Time::set_maximumDeltaTime(float cap) {
    if (!(cap > 0.0f)) {
        Debug::LogError(fmt::format("Maximum delta time must be positive, got {}", cap));
        return;
    }
    World::current().time().maximumDeltaTime = cap;
}

}  // namespace engine
