/*
 * Flies an explosive projectile and ends it in one of two ways: OnCollisionEnter explodes it with
 * a blast, while the ExplodeSelf coroutine of a propelled one just spawns an effect. Both call
 * Spend to switch the body off and then leave the object for destroyDelay seconds. The flags
 * hasCollided and hasStartedExplode keep each path from starting twice.
 */
#include "effects/projectile_script.h"

#include "effects/blast.h"
#include "effects/contact_ahead.h"
#include "effects/effect_spawning.h"
#include "effects/surface_tags.h"
#include "effects/target_script.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"

namespace Velmora::Brackfield {

using namespace engine;

void ProjectileScript::Awake() {
    body_ = GetComponent<Rigidbody>();
    collider_ = GetComponent<Collider>();
    renderer_ = GetComponent<MeshRenderer>();
}

void ProjectileScript::Start() {
    // A propelled projectile gets no push here; FixedUpdate gives it one instead.
    if (!useConstantForce && body_) body_->AddForce(transform().forward() * force);
    Destroy(&gameObject(), despawnTime);
}

void ProjectileScript::FixedUpdate() {
    if (!body_) return;
    const Vector3 velocity = body_->velocity();
    // A zero velocity has no direction to look along, and a kinematic body, as Spend leaves it,
    // keeps its last rotation.
    if (velocity != Vec3::zero && !body_->isKinematic())
        body_->set_rotation(LookRotation(velocity));
    // hasStartedExplode lets this block run in one physics step only, so the push and the
    // self-destruct timer each start once.
    if (useConstantForce && !hasStartedExplode) {
        body_->AddForce(transform().forward() * constantForceSpeed);
        StartCoroutine(ExplodeSelf());
        hasStartedExplode = true;
    }
    if (!hasCollided && collider_) PlaceAtContactAhead(*body_, *collider_);
}

Routine ProjectileScript::ExplodeSelf() {
    co_await WaitForSeconds(explodeAfter);
    SpawnEffect(explosionTemplate, transform().position(), transform().rotation(), *this);
    Spend();
    Destroy(&gameObject(), destroyDelay);
}

void ProjectileScript::Spend() {
    if (renderer_) renderer_->set_enabled(false);
    // Kinematic stops the body in place, and the trigger collider below keeps it from blocking
    // anything while it lingers.
    if (body_) body_->set_isKinematic(true);
    if (collider_) collider_->set_isTrigger(true);
    if (!usesParticles) return;
    if (flameParticles) flameParticles->Stop();
    if (smokeParticles) smokeParticles->Stop();
}

void ProjectileScript::OnCollisionEnter(const Collision& collision) {
    // Several contacts can arrive in the step it strikes; it explodes once.
    if (hasCollided || !collision.gameObject) return;
    GameObject& struck = *collision.gameObject;
    // Leaves before hasCollided is set, so a projectile that touched a player can still explode on
    // the next thing it meets.
    if (struck.CompareTag(Tags::Player)) return;
    hasCollided = true;
    if (body_) body_->set_collisionDetectionMode(CollisionDetectionMode::ContinuousSpeculative);
    // Runs before Explode, so the projectile's own body is already kinematic when the blast pushes
    // what is around it.
    Spend();
    Destroy(&gameObject(), destroyDelay);
    Explode(struck, collision);
}

void ProjectileScript::Explode(GameObject& struck, const Collision& collision) {
    // Without contact points the effect falls back to the projectile's own position and rotation.
    const Vector3 point =
        collision.contacts.empty() ? transform().position() : collision.contacts.front().point;
    const Quaternion facing = collision.contacts.empty()
                                  ? transform().rotation()
                                  : LookRotation(collision.contacts.front().normal);
    SpawnEffect(explosionTemplate, point, facing, *this);
    if (struck.CompareTag(Tags::Target)) {
        auto* target = struck.GetComponent<TargetScript>();
        // A target that is still standing gets a second effect at the same point and is marked
        // hit; one already marked is left alone.
        if (target && !target->isHit) {
            SpawnEffect(explosionTemplate, point, facing, *this);
            target->isHit = true;
        }
    }
    // Centred on the projectile, not on the contact point. The default power of 250 gives a force
    // of 12500.
    const BlastResult blast =
        Blast(transform().position(), BlastSettings{power * 50.0f, radius, 3.0f, kBlastHits});
    // Hitting an actor removes the projectile at once, overriding the destroyDelay set in
    // OnCollisionEnter.
    if (blast.actorsHit > 0) Destroy(&gameObject());
}

}  // namespace Velmora::Brackfield
