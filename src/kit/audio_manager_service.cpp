/*
 * Plays one-shot sounds on objects made for the purpose, at once or after a delay. Both ways end
 * in PlayOneShot, the delayed one through a coroutine; if cleanup is asked for, a second coroutine
 * watches the source and removes its object.
 */
#include "kit/audio_manager_service.h"

#include "platform/audio/audio_clip.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace Velmora::Brackfield {

void AudioManagerService::PlayOneShot(const std::shared_ptr<engine::AudioClip>& clip,
                                      const AudioSettings& settings) {
    if (!clip) return;
    engine::GameObject& go = engine::CreateGameObject(kSourcePrefix + clip->name());
    auto& source = go.AddComponent<engine::AudioSource>();
    source.set_volume(settings.volume);
    source.set_spatialBlend(settings.spatialBlend);
    source.PlayOneShot(clip);
    // Started after the play call: the watcher stops waiting as soon as the source is not playing,
    // so an earlier start could remove it unheard.
    if (settings.automaticCleanup) StartCoroutine(DestroySourceWhenFinished(source));
}

void AudioManagerService::PlayOneShotDelayed(const std::shared_ptr<engine::AudioClip>& clip,
                                             const AudioSettings& settings, float delay) {
    // The routine gets its own copy of the clip handle and settings, as the caller's references
    // may be gone when the delay ends.
    StartCoroutine(PlayOneShotAfterDelay(OneShotCoroutine{clip, settings, delay}));
}

engine::Routine AudioManagerService::DestroySourceWhenFinished(
    engine::Ref<engine::AudioSource> source) {
    while (source && source->isPlaying()) co_await engine::NextFrame();
    // The source may have been removed during the wait, so the handle is tested again.
    if (source) engine::DestroyImmediate(&source->gameObject());
}

engine::Routine AudioManagerService::PlayOneShotAfterDelay(OneShotCoroutine value) {
    co_await engine::WaitForSeconds(value.Delay);
    PlayOneShot(value.Clip, value.Settings);
}

}  // namespace Velmora::Brackfield
