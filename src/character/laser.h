/*
 * Holds the settings and state of one beam. The running and aiming getters only report a
 * preference; the class does not act on it, so hiding takes a call to Hide.
 */
#pragma once
// A laser sight or flashlight: toggled by the player, hidden while running or aiming.
#include <memory>

#include "character/laser_behaviour.h"
#include "kit/audio_settings.h"
#include "platform/core/ref.h"

namespace engine {
class AudioClip;
}

namespace Velmora::Brackfield {

class Laser : public LaserBehaviour {
public:
    std::shared_ptr<engine::Sprite> sprite;
    LaserType laserType = LaserType::Lasersight;
    // The wanted state, not the visible one: it can still be true after Hide.
    bool active = true;
    bool turnOffWhileRunning = true;
    bool turnOffWhileAiming = true;
    std::shared_ptr<engine::AudioClip> toggleClip;
    AudioSettings toggleAudioSettings{};
    // May be unset; Toggle then still flips the flag but no object changes.
    engine::Ref<engine::Transform> laserTransform;
    engine::Ref<engine::Transform> beamParent;

    void Awake() override;

    std::shared_ptr<engine::Sprite> GetSprite() const override { return sprite; }
    bool GetTurnOffWhileRunning() const override { return turnOffWhileRunning; }
    bool GetTurnOffWhileAiming() const override { return turnOffWhileAiming; }
    void Toggle() override;
    void Reapply() override;
    void Hide() override;
};

}  // namespace Velmora::Brackfield
