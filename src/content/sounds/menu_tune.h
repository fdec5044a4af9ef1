#pragma once
// The main menu's music: a loop of eight bars in A minor (a music box over a pad, a bass pulse
// and a heartbeat), slightly out of tune on purpose: the menu of a game about monsters.
#include <memory>

namespace engine {
class AudioClip;
}

namespace content::sounds {

inline constexpr float kMenuTuneSeconds = 20.0f;  // 8 bars of 4 beats at 96 beats a minute
std::shared_ptr<engine::AudioClip> MenuTune();

}  // namespace content::sounds
