/*
 * Keeps the chosen scale in current and writes it, or 0 when pausing, to the engine's time scale.
 * Pause leaves current alone, so Unpause returns to the earlier speed.
 */
#include "kit/time_handler.h"

#include <algorithm>

#include "platform/core/time.h"

namespace Velmora::Brackfield {

void TimeHandler::Apply(float scale) {
    engine::Time::set_timeScale(scale);
}

void TimeHandler::Scale() {
    Apply(current);
}

void TimeHandler::Change(float value) {
    current = value;
    Apply(current);
}

void TimeHandler::Increase(float value) {
    const float sum = current + value;
    // From 0.95 a step of 0.1 gives 1, and from 0.05 a step of -0.1 gives 0.
    current = sum < 0.0f ? 0.0f : std::min(sum, 1.0f);
    Apply(current);
}

void TimeHandler::Pause() {
    paused = true;
    Apply(0.0f);
}

void TimeHandler::Unpause() {
    paused = false;
    Apply(current);
}

void TimeHandler::Toggle() {
    if (paused)
        Unpause();
    else
        Pause();
}

void TimeHandler::OnIncrease(const engine::InputAction::CallbackContext& context) {
    if (context.performed()) Increase(increment);
}

void TimeHandler::OnDecrease(const engine::InputAction::CallbackContext& context) {
    // Increase takes a signed step, so slowing down shares its clamp.
    if (context.performed()) Increase(-increment);
}

void TimeHandler::OnToggle(const engine::InputAction::CallbackContext& context) {
    if (context.performed()) Toggle();
}

}  // namespace Velmora::Brackfield
