#pragma once
// A killed nextbot's short fall: a copy of its figure (the flat picture, or the solid model of
// its skin) left where it died, which tips over backwards, turns half round and shrinks to nothing
// within a second, then is gone. The nextbot itself is handed back to its controller at once
// (revived elsewhere in a match, removed in the sandbox), as before: this is only what is seen.
#include "platform/core/component.h"
#include "platform/math/quaternion.h"

namespace engine {
class GameObject;
}

namespace content {

class FallingFigure : public engine::Component {
public:
    static constexpr float kSeconds = 0.7f;
    static constexpr float kTipDegrees = 90.0f;    // over backwards, away from the view
    static constexpr float kSpinDegrees = 180.0f;  // about the vertical
    static constexpr float kShrinkFrom = 0.4f;     // of the fall, when it starts to shrink

    void Start() override;
    void Update() override;

    // 0 when it starts falling, 1 when it is gone.
    float progress() const { return elapsed_ / kSeconds; }

private:
    engine::Quaternion standing_ = engine::QuaternionIdentity();
    float elapsed_ = 0.0f;
};

// Leaves the falling copy of the figure `nextbot` shows, where it stands; null when it shows
// none (no picture and no model).
engine::GameObject* LeaveFallingFigure(const engine::GameObject& nextbot);

}  // namespace content
