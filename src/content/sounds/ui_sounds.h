#pragma once
// The interface's sounds: the click of a pressed button and the match's countdown beeps.
#include <memory>

namespace engine {
class AudioClip;
}

namespace content::sounds {

std::shared_ptr<engine::AudioClip> ButtonClickSound();
// One beep per second counted down, and the longer, higher one when the match starts.
std::shared_ptr<engine::AudioClip> CountdownBeepSound();
std::shared_ptr<engine::AudioClip> CountdownGoSound();

}  // namespace content::sounds
