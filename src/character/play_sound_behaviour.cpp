/*
 * Plays the configured clip whenever the animator enters the state, finding the audio service on
 * first use.
 */
#include "character/play_sound_behaviour.h"

#include "kit/i_audio_manager_service.h"
#include "kit/service_locator.h"

namespace Velmora::Brackfield {

void PlaySoundBehaviour::OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo&, int) {
    // The pointer is kept afterwards, so later entries skip the lookup.
    if (!audioManagerService)
        audioManagerService = &ServiceLocator::Current().Get<IAudioManagerService>();
    audioManagerService->PlayOneShot(clip, settings);
}

}  // namespace Velmora::Brackfield
