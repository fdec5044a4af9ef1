/*
 * Declares an animator state behaviour that carries its own clip and settings, so it needs neither
 * a character nor a weapon.
 */
#pragma once
// On its state: plays one fixed clip at once.
#include <memory>

#include "kit/audio_settings.h"
#include "platform/anim/state_machine_behaviour.h"

namespace engine {
class AudioClip;
}

namespace Velmora::Brackfield {

class IAudioManagerService;

class PlaySoundBehaviour : public engine::StateMachineBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;

    std::shared_ptr<engine::AudioClip> clip;
    AudioSettings settings{1.0f, 0.0f, true};
    // Not owned; stays null until the first state entry fills it in.
    IAudioManagerService* audioManagerService = nullptr;
};

}  // namespace Velmora::Brackfield
