/*
 * Fires the configured count once on start; without a particle system it does nothing.
 */
#include "content/particle_burst.h"

#include "platform/core/game_object.h"
#include "platform/render/particle_system.h"

namespace content {

void ParticleBurst::Start() {
    if (auto* particles = GetComponent<engine::ParticleSystem>()) particles->Emit(count);
}

}  // namespace content
