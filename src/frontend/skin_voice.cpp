#include "frontend/skin_voice.h"

#include "platform/audio/audio_source.h"

namespace skin_voice {

void Play(engine::AudioSource* source, const std::shared_ptr<engine::AudioClip>& clip) {
    if (!source) return;
    source->set_clip(clip);
    // A skin without a sound leaves the source silent (and the log quiet).
    if (clip) source->Play();
}

}  // namespace skin_voice
