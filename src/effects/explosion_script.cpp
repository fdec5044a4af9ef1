/*
 * Start schedules the object's removal, then launches the flash coroutine and one random clip, so
 * light, sound and lifetime run side by side.
 */
#include "effects/explosion_script.h"

#include "effects/effect_spawning.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/render/light.h"

namespace Velmora::Brackfield {

using namespace engine;

void ExplosionScript::Start() {
    Destroy(&gameObject(), despawnTime);
    StartCoroutine(LightFlash());
    PlayRandomClip(audioSource.get(), explosionSounds);
}

Routine ExplosionScript::LightFlash() {
    if (lightFlash) lightFlash->set_enabled(true);
    co_await WaitForSeconds(lightDuration);
    // Tested again after the wait, since the light may have gone in the meantime.
    if (lightFlash) lightFlash->set_enabled(false);
}

}  // namespace Velmora::Brackfield
