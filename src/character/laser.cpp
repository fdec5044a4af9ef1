/*
 * Shows or hides the beam object according to a stored flag. Toggle flips the flag and applies it,
 * while Hide leaves the flag alone, so a later Reapply brings back the player's choice.
 */
#include "character/laser.h"

#include "kit/i_audio_manager_service.h"
#include "kit/service_locator.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace Velmora::Brackfield {

void Laser::Awake() {
    if (laserTransform) beamParent = laserTransform->parent();
}

void Laser::Toggle() {
    active = !active;
    Reapply();
    // Without a clip the toggle is silent.
    if (toggleClip) {
        ServiceLocator::Current().Get<IAudioManagerService>().PlayOneShot(toggleClip,
                                                                          toggleAudioSettings);
    }
}

void Laser::Reapply() {
    if (laserTransform) laserTransform->gameObject().SetActive(active);
}

void Laser::Hide() {
    if (laserTransform) laserTransform->gameObject().SetActive(false);
}

}  // namespace Velmora::Brackfield
