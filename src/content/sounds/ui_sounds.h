#pragma once
// The interface's sounds: the click of a pressed button, the match's countdown beeps and the hit
// marker's tick and kill chime.
#include <memory>

namespace engine {
class AudioClip;
}

namespace content::sounds {

std::shared_ptr<engine::AudioClip> ButtonClickSound();
// One beep per second counted down, and the longer, higher one when the match starts.
std::shared_ptr<engine::AudioClip> CountdownBeepSound();
std::shared_ptr<engine::AudioClip> CountdownGoSound();
// A short bright tick when a shot strikes, and a two-note chime when it kills.
std::shared_ptr<engine::AudioClip> HitMarkerSound();
std::shared_ptr<engine::AudioClip> KillMarkerSound();

}  // namespace content::sounds
