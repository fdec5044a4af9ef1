#pragma once
// The skin's sound, shared by both dressers.
#include <memory>

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace skin_voice {

// Gives `source` the clip and starts it; nothing without a source, no playing without a clip.
void Play(engine::AudioSource* source, const std::shared_ptr<engine::AudioClip>& clip);

}  // namespace skin_voice
