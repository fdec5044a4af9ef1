#pragma once
// Each nextbot skin's looping voice, in catalogue order: a laugh, a wail, a growl, a scream, a
// carnival honk, a deep "ho ho", rattling bones, a theremin, a slowed meow and purr, a howling
// wind with bells, robot blips and a ghost's moan. Made once per skin and shared.
#include <memory>

namespace engine {
class AudioClip;
}

namespace content::sounds {

inline constexpr int kNextbotVoiceCount = 12;

// The voice of catalogue skin `skin`. Skins past the table reuse its voices, pitched apart so
// that they still differ.
std::shared_ptr<engine::AudioClip> NextbotVoice(int skin);

}  // namespace content::sounds
