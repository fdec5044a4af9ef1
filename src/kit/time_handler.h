#pragma once
// Slows, pauses and resumes the game's time scale from three input actions. The scale stays in
// 0..1 through Increase: the handler never speeds time beyond normal.
#include "platform/core/component.h"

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

private:
    static void Apply(float scale);
};

}  // namespace Velmora::Brackfield
