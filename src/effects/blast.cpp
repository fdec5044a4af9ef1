/*
 * Gathers the colliders within a sphere, pushes those that have a rigid body, then strikes an
 * actor or raises a flag on a prop. Props are only flagged here, so reaching a barrel does not
 * nest a second blast inside the first. Detonate is the way in for a prop that goes off itself,
 * and it ends in the same Blast.
 */
#include "effects/blast.h"

#include <vector>

#include "actors/ai.h"
#include "effects/effect_spawning.h"
#include "effects/explosive_barrel_script.h"
#include "effects/gas_tank_script.h"
#include "effects/surface_tags.h"
#include "effects/target_script.h"
#include "kit/hit_feed.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace Velmora::Brackfield {

using namespace engine;

namespace {

// Strikes the actor, or sets off the prop, that `object` is.
void Reach(GameObject& object, const BlastSettings& settings, BlastResult& result) {
    if (!object.CompareTag(Tags::HitZone)) {
        SetOffProp(object, SetOffBy::Blast);
        return;
    }
    // The push has already been applied by now, so with zero hits an actor's body can still be
    // moved but is neither hurt nor counted.
    if (settings.hits <= 0) return;
    if (AI* actor = object.GetComponent<AI>()) {
        HitActor(*actor, settings.hits);
        ++result.actorsHit;
    }
}

}  // namespace

void HitActor(AI& actor, int hits) {
    actor.GetHit(hits);
    HitFeed::Current().Report();
}

// The tag alone decides the result: a tagged object without its script still gives true, though
// nothing is set.
bool SetOffProp(GameObject& object, SetOffBy by) {
    if (object.CompareTag(Tags::Target)) {
        if (auto* target = object.GetComponent<TargetScript>()) target->isHit = true;
    } else if (object.CompareTag(Tags::ExplosiveBarrel)) {
        if (auto* barrel = object.GetComponent<ExplosiveBarrelScript>()) barrel->explode = true;
    } else if (object.CompareTag(Tags::GasTank)) {
        if (auto* tank = object.GetComponent<GasTankScript>()) {
            tank->isHit = true;
            if (by == SetOffBy::Blast) tank->explosionTimer = kGasTankBlastFuse;
        }
    } else {
        return false;
    }
    return true;
}

BlastResult Blast(const Vector3& position, const BlastSettings& settings) {
    BlastResult result;
    // Handles, since a struck actor's controller may remove things while the blast goes on.
    std::vector<Ref<Collider>> reached;
    for (Collider* c : Physics::OverlapSphere(position, settings.radius)) reached.emplace_back(c);
    for (const Ref<Collider>& handle : reached) {
        Collider* collider = handle.get();
        // A handle reads null once an earlier pass has destroyed its collider. The tag is tested
        // before the push, so the player is not thrown either.
        if (!collider || collider->CompareTag(Tags::Player)) continue;
        if (Rigidbody* body = collider->attachedRigidbody())
            body->AddExplosionForce(settings.force, position, settings.radius,
                                    settings.upwardsModifier);
        Reach(collider->gameObject(), settings, result);
    }
    return result;
}

BlastResult Detonate(Component& prop, const Prefab& explosionTemplate,
                     const BlastSettings& settings) {
    // Destroy takes effect at the end of the frame, so the prop is still in the world while Blast
    // runs and its own collider can be among those reached.
    const Vector3 at = prop.transform().position();
    SpawnEffect(explosionTemplate, at, QuaternionIdentity(), prop);
    Destroy(&prop.gameObject());
    return Blast(at, settings);
}

}  // namespace Velmora::Brackfield
