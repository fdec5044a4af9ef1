#pragma once
// The running engine of the driven car: its loop plays while the player sits in the car, rising
// in pitch with the speed and in pitch and loudness with the throttle, held while the game is
// paused and stopped when the player gets out.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class AudioSource;
}
class CarController;
class CarUserControl;

class CarEngineSound : public engine::Component {
public:
    // The looping engine clip, placed on the car.
    engine::Ref<engine::AudioSource> source;
    float idlePitch = 0.8f;
    float topPitch = 2.2f;        // at the car's top speed
    float throttlePitch = 0.25f;  // revs added by a pressed pedal
    float idleVolume = 0.35f;
    float fullVolume = 0.9f;
    // How fast pitch and volume follow, per second: the revs climb and fall instead of jumping.
    float response = 4.0f;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    // What the engine aims for now: 0 idle to 1 flat out.
    float load() const;

private:
    engine::Ref<CarController> car_;
    engine::Ref<CarUserControl> control_;
    bool paused_ = false;
};
