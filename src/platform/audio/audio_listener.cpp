/*
 * Enters the listener in its world's AudioSystem on enable and takes it out on disable, unless
 * that system cannot be found.
 */
#include "platform/audio/audio_listener.h"

#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace engine {

void AudioListener::OnEnable() {
    gameObject().world().GetSubsystem<AudioSystem>().AddListener(*this);
}

void AudioListener::OnDisable() {
    if (auto* audio = gameObject().world().FindSubsystem<AudioSystem>())
        audio->RemoveListener(*this);
}

}  // namespace engine
