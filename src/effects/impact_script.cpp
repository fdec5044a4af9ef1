/*
 * Start schedules the object's removal after despawnTimer seconds, then plays one clip drawn from
 * impactSounds.
 */
#include "effects/impact_script.h"

#include "effects/effect_spawning.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"

namespace Velmora::Brackfield {

void ImpactScript::Start() {
    engine::Destroy(&gameObject(), despawnTimer);
    PlayRandomClip(audioSource.get(), impactSounds);
}

}  // namespace Velmora::Brackfield
