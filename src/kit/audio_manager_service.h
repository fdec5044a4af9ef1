#pragma once
// The kit's one-shot sounds: each plays on a source object of its own ("Audio Source -> " and
// the clip's name) at the world origin, removed when it ends if its settings ask for that. Lives
// on the "Sound Manager" object, which survives scene loads.
#include <memory>

#include "kit/audio_settings.h"
#include "kit/i_audio_manager_service.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace Velmora::Brackfield {

class AudioManagerService final : public engine::Component, public IAudioManagerService {
public:
    static constexpr const char* kObjectName = "Sound Manager";
    static constexpr const char* kSourcePrefix = "Audio Source -> ";

    // A sound waiting for its delay.
    struct OneShotCoroutine {
        std::shared_ptr<engine::AudioClip> Clip;
        AudioSettings Settings;
        float Delay = 0.0f;
    };

    void PlayOneShot(const std::shared_ptr<engine::AudioClip>& clip,
                     const AudioSettings& settings) override;
    void PlayOneShotDelayed(const std::shared_ptr<engine::AudioClip>& clip,
                            const AudioSettings& settings, float delay) override;

private:
    engine::Routine DestroySourceWhenFinished(engine::Ref<engine::AudioSource> source);
    engine::Routine PlayOneShotAfterDelay(OneShotCoroutine value);
};

}  // namespace Velmora::Brackfield
