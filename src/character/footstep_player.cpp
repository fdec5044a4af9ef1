/*
 * Picks a looping footstep clip each frame and plays or pauses it by ground contact and speed.
 */
#include "character/footstep_player.h"

#include "character/movement_behaviour.h"
#include "kit/log.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"

namespace Velmora::Brackfield {

void FootstepPlayer::Awake() {
    if (!audioSource) return;
    audioSource->set_clip(audioClipWalking);
    audioSource->set_loop(true);
}

void FootstepPlayer::Update() {
    if (!characterAnimator || !movementBehaviour || !audioSource) {
        Log::ReferenceError(*this, gameObject());
        return;
    }
    const engine::Vector3 v = movementBehaviour->GetVelocity();
    // Squared speed avoids a root: at the default 1.0, speed 0.9 gives 0.81 and is silent, 1.2
    // gives 1.44 and is heard.
    if (movementBehaviour->IsGrounded() && glm::dot(v, v) > minVelocityMagnitude) {
        audioSource->set_clip(characterAnimator->GetBool("Running") ? audioClipRunning
                                                                    : audioClipWalking);
        // Play is called only when silent, not every frame.
        if (!audioSource->isPlaying()) audioSource->Play();
    } else if (audioSource->isPlaying()) {
        audioSource->Pause();
    }
}

}  // namespace Velmora::Brackfield
