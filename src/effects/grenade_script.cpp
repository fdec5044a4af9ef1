/*
 * Awake draws the throw and adds the spin, Start throws the body and starts the fuse coroutine,
 * and every physics step checks for a wall ahead. The fuse alone decides when it goes off;
 * contacts just make a sound.
 */
#include "effects/grenade_script.h"

#include "effects/blast.h"
#include "effects/contact_ahead.h"
#include "effects/effect_spawning.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace Velmora::Brackfield {

using namespace engine;

void GrenadeScript::Awake() {
    body_ = GetComponent<Rigidbody>();
    collider_ = GetComponent<Collider>();
    // Replaces any value throwForce held before. Start reads it, so the draw has to happen in
    // Awake.
    throwForce = Random::Range(minimumForce, maximumForce);
    if (body_) body_->AddRelativeTorque(Vector3(float(Random::Range(500, 1500)), 0.0f, 0.0f));
}

void GrenadeScript::Start() {
    if (body_) body_->AddForce(transform().forward() * throwForce);
    StartCoroutine(GrenadeTimer());
}

void GrenadeScript::FixedUpdate() {
    if (body_ && collider_) PlaceAtContactAhead(*body_, *collider_);
}

void GrenadeScript::OnCollisionEnter(const Collision&) {
    if (impactSound) impactSound->Play();
}

Routine GrenadeScript::GrenadeTimer() {
    co_await WaitForSeconds(grenadeTimer);
    // Taken once, so the ground search and the blast start from the same point.
    const Vector3 at = transform().position();
    // Triggers (a nextbot's sight) are no ground to scorch.
    RaycastHit ground;
    // With no ground within kGroundSearch below, the explosion effect is left out, but the blast
    // and the removal still follow.
    if (Physics::Raycast(at, Vec3::down, ground, kGroundSearch, Physics::kDefaultRaycastLayers,
                         QueryTriggerInteraction::Ignore))
        SpawnEffect(explosionTemplate, ground.point, FromToRotation(Vec3::forward, ground.normal),
                    *this);
    // The default power of 350 gives a force of 1750; the last value, 0, is the number of hits
    // dealt to actors.
    Blast(at, BlastSettings{power * 5.0f, radius, 3.0f, 0});
    Destroy(&gameObject());
}

}  // namespace Velmora::Brackfield
