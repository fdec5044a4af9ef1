/*
 * Keeps one looping source stopped while nobody drives, held while time stands still, and running
 * otherwise. paused_ records that this component did the holding, so UnPause is called only after
 * its own Pause. While running, pitch and volume ease towards targets made from speed and load().
 */
#include "matches/car_engine_sound.h"

#include <algorithm>
#include <cmath>

#include "matches/car_controller.h"
#include "matches/car_user_control.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/refusal.h"
#include "platform/core/time.h"

using namespace engine;

void CarEngineSound::Awake() {
    car_ = GetComponent<CarController>();
    control_ = GetComponent<CarUserControl>();
    if (!car_ || !control_) Refuse(*this, __func__, "needs a CarController and a CarUserControl");
}

float CarEngineSound::load() const {
    const CarUserControl* control = control_.get();
    const CarController* car = car_.get();
    if (!control || !car) return 0.0f;
    // Backing away on the brake pedal works the engine as the throttle does going forward.
    const float reversing = car->forwardSpeed() <= car->standingSpeed ? control->brake() : 0.0f;
    return std::max(control->throttle(), reversing);
}

void CarEngineSound::Update() {
    AudioSource* engine = source.get();
    const CarController* car = car_.get();
    const CarUserControl* control = control_.get();
    if (!engine || !car || !control) return;
    if (!control->driven()) {
        // A held source is stopped too, so the next ride starts the loop afresh.
        if (engine->isPlaying() || paused_) engine->Stop();
        paused_ = false;
        return;
    }
    // Time stands still (the pause, the weapon offer): so does the engine.
    if (Time::timeScale() == 0.0f) {
        if (engine->isPlaying()) {
            engine->Pause();
            paused_ = true;
        }
        return;
    }
    if (paused_) {
        engine->UnPause();
        paused_ = false;
    }
    // Starting from idle values makes the easing below rise from idle, not from where the last
    // ride ended.
    if (!engine->isPlaying()) {
        engine->set_pitch(idlePitch);
        engine->set_volume(idleVolume);
        engine->Play();
    }
    const float speed =
        Mathf::Clamp01(std::fabs(car->forwardSpeed()) / std::max(car->topSpeed, 1.0f));
    const float pedal = load();
    const float pitch = idlePitch + (topPitch - idlePitch) * speed + throttlePitch * pedal;
    // Speed alone opens at most 60% of the volume range: half speed with no pedal aims for 0.35 +
    // 0.55 * 0.3 = 0.515.
    const float volume = idleVolume + (fullVolume - idleVolume) * std::max(pedal, 0.6f * speed);
    // Clamped so a long frame lands on the target instead of overshooting; at the default response
    // that happens from 0.25 seconds.
    const float step = Mathf::Clamp01(response * Time::deltaTime());
    engine->set_pitch(Mathf::Lerp(engine->pitch(), pitch, step));
    engine->set_volume(Mathf::Lerp(engine->volume(), volume, step));
}

void CarEngineSound::OnDisable() {
    if (AudioSource* engine = source.get()) engine->Stop();
    paused_ = false;
}
