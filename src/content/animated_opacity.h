#pragma once
// Gives a canvas group the opacity that a float parameter of its animator carries, so the
// display's clips can fade a part of it in and out.
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Animator;
class CanvasGroup;
}  // namespace engine

namespace content {

class AnimatedOpacity : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    std::string parameter = "Opacity";

    // After the animation phase, so the group shows this frame's value.
    void LateUpdate() override;

private:
    bool reported_ = false;
};

}  // namespace content
