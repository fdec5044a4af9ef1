#pragma once
// On its arms state: plays the equipped weapon's own bolt cycle.
#include "platform/anim/state_machine_behaviour.h"
#include "platform/core/ref.h"

namespace Velmora::Brackfield {

class CharacterBehaviour;
class InventoryBehaviour;

class BoltBehaviour : public engine::StateMachineBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;

    engine::Ref<CharacterBehaviour> playerCharacter;
    engine::Ref<InventoryBehaviour> playerInventoryBehaviour;
};

}  // namespace Velmora::Brackfield
