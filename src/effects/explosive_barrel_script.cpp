/*
 * Update polls the public flag and starts a coroutine that waits a random moment before
 * detonating.
 */
#include "effects/explosive_barrel_script.h"

#include "platform/core/random.h"

namespace Velmora::Brackfield {

using namespace engine;

void ExplosiveBarrelScript::Update() {
    if (explode && !goingOff_) StartCoroutine(Explode());
}

Routine ExplosiveBarrelScript::Explode() {
    // Set ahead of the wait, so the frames that pass during the delay start no second countdown.
    goingOff_ = true;
    co_await WaitForSeconds(Random::Range(minimumTime, maximumTime));
    Detonate(*this, explosionTemplate, blast);
}

}  // namespace Velmora::Brackfield
