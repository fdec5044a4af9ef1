/*
 * Emits the flash particles and switches the light on, then leaves a coroutine to switch it off.
 */
#include "character/muzzle.h"

#include "platform/core/transform.h"
#include "platform/render/light.h"
#include "platform/render/particle_system.h"

namespace Velmora::Brackfield {

void Muzzle::Effect() {
    if (particles) particles->Emit(flashParticlesCount);
    if (flashLight) {
        flashLight->set_enabled(true);
        StartCoroutine(DisableLight());
    }
}

engine::Routine Muzzle::DisableLight() {
    co_await engine::WaitForSeconds(flashLightDuration);
    // Tested again because the light may have gone during the wait.
    if (flashLight) flashLight->set_enabled(false);
}

}  // namespace Velmora::Brackfield
