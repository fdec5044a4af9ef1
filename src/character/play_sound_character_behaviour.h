#pragma once
// On its arms state: plays the character's or the equipped weapon's sound of one kind, after a
// delay. Nothing plays for the physics gun.
#include <cstdint>

#include "kit/audio_settings.h"
#include "platform/anim/state_machine_behaviour.h"
#include "platform/core/ref.h"

namespace Velmora::Brackfield {

class CharacterBehaviour;
class IAudioManagerService;
class InventoryBehaviour;

class PlaySoundCharacterBehaviour : public engine::StateMachineBehaviour {
public:
    enum class SoundType : int32_t {
        GrenadeThrow = 0,
        Melee = 1,
        Holster = 2,
        Unholster = 3,
        Reload = 4,
        ReloadEmpty = 5,
        ReloadOpen = 6,
        ReloadInsert = 7,
        ReloadClose = 8,
        Fire = 9,
        FireEmpty = 10,
        BoltAction = 11,
    };

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;

    float delay = 0.0f;
    SoundType soundType = SoundType::Fire;
    AudioSettings audioSettings{1.0f, 0.0f, true};
    engine::Ref<CharacterBehaviour> playerCharacter;
    engine::Ref<InventoryBehaviour> playerInventory;
    IAudioManagerService* audioManagerService = nullptr;
};

}  // namespace Velmora::Brackfield
