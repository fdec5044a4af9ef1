/*
 * Update runs the fuse per frame while FixedUpdate applies the thrust per physics step; both stop
 * once goneOff_ is set.
 */
#include "effects/gas_tank_script.h"

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"

namespace Velmora::Brackfield {

using namespace engine;

void GasTankScript::Awake() {
    body_ = GetComponent<Rigidbody>();
}

void GasTankScript::Update() {
    if (!isHit || goneOff_) return;
    if (!venting_) {
        venting_ = true;
        if (ventSound) ventSound->Play();
    }
    // Counts down the public field itself, so a value written from outside shortens a running
    // fuse.
    explosionTimer -= Time::deltaTime();
    if (explosionTimer > 0.0f) return;
    // Set before Detonate, so HasGoneOff() already answers true while the blast runs.
    goneOff_ = true;
    Detonate(*this, explosionTemplate, blast);
}

void GasTankScript::FixedUpdate() {
    if (isHit && !goneOff_ && body_) body_->AddRelativeForce(Vec3::up * thrust);
}

}  // namespace Velmora::Brackfield
