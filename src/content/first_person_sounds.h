#pragma once
// Synthesised sounds of the first-person player: shots, reload clicks and footsteps. Each is made
// once, from a fixed seed, and shared.
#include <cstdint>
#include <memory>

namespace engine {
class AudioClip;
}

namespace content {

// How a gun sounds: `body` is the length of the report in seconds, `pitch` scales the thump
// (1 for a rifle, higher for small arms, lower for heavy ones).
struct ShotVoice {
    float body = 0.25f;
    float pitch = 1.0f;
};
std::shared_ptr<engine::AudioClip> ShotSound(const char* name, ShotVoice voice);
// The dry click of an empty gun or a magazine seated.
std::shared_ptr<engine::AudioClip> ClickSound();
// A reload: a magazine out, a pause, a magazine in (`seconds` long).
std::shared_ptr<engine::AudioClip> ReloadSound(float seconds);
// The whoosh of an arm swinging a knife or throwing (one per name).
std::shared_ptr<engine::AudioClip> SwingSound(const char* name, uint32_t seed);
// Looping footsteps: one step per loop.
std::shared_ptr<engine::AudioClip> FootstepsWalking();
std::shared_ptr<engine::AudioClip> FootstepsRunning();

}  // namespace content
