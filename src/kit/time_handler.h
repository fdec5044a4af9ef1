#pragma once
// Slows, pauses and resumes the game's time scale from three input actions. The scale stays in
// 0..1 through Increase: the handler never speeds time beyond normal.
#include "platform/core/component.h"
#include "platform/input/input_action.h"

namespace Velmora::Brackfield {

class TimeHandler : public engine::Component {
public:
    float increment = 0.1f;
    bool paused = false;
    // The scale applied while not paused.
    float current = 1.0f;

    void Scale();
    void Change(float value);
    void Increase(float value);
    void Pause();
    void Toggle();
    void Unpause();

    // Bound to "Time Speed Up", "Time Speed Down" and "Time Speed Toggle"; each acts only when
    // its action is performed.
    void OnIncrease(const engine::InputAction::CallbackContext& context);
    void OnDecrease(const engine::InputAction::CallbackContext& context);
    void OnToggle(const engine::InputAction::CallbackContext& context);

private:
    static void Apply(float scale);
};

}  // namespace Velmora::Brackfield
