#pragma once
// The "Leaning" input, written every frame to the arms' state machine for the leaning motion.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/input/input_action.h"

namespace engine {
class Animator;
}

namespace Velmora::Brackfield {

class CharacterBehaviour;

class LeaningInput : public engine::Component {
public:
    engine::Ref<CharacterBehaviour> characterBehaviour;
    engine::Ref<engine::Animator> characterAnimator;
    float leaningInput = 0.0f;
    bool isLeaning = false;

    void Update() override;
    void Lean(const engine::InputAction::CallbackContext& context);
};

}  // namespace Velmora::Brackfield
