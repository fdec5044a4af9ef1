#pragma once
// Fire-and-forget sounds.
#include <memory>

#include "kit/audio_settings.h"
#include "kit/i_game_service.h"

namespace engine {
class AudioClip;
}

namespace Velmora::Brackfield {

class IAudioManagerService : public IGameService {
public:
    // Plays `clip` once on a new source object; an empty clip plays nothing.
    virtual void PlayOneShot(const std::shared_ptr<engine::AudioClip>& clip,
                             const AudioSettings& settings) = 0;
    // The same after `delay` seconds of game time (0: at the next resumption of routines).
    virtual void PlayOneShotDelayed(const std::shared_ptr<engine::AudioClip>& clip,
                                    const AudioSettings& settings, float delay) = 0;
};

}  // namespace Velmora::Brackfield
