/*
 * Carries a bullet from launch to removal. Start sets the lifetime and exempts the player's
 * collider, FixedUpdate looks ahead for thin walls, and OnCollisionEnter filters contacts before
 * Strike chooses the response by tag. Strike passes effects to Impact, and hits and props to the
 * blast helpers. Several removal timers can be set on one bullet; the earliest ends it.
 */
#include "effects/projectile.h"

#include "actors/ai.h"
#include "effects/blast.h"
#include "effects/contact_ahead.h"
#include "effects/effect_spawning.h"
#include "effects/surface_tags.h"
#include "kit/i_game_mode_service.h"
#include "kit/service_locator.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace Velmora::Brackfield {

using namespace engine;

void Projectile::Awake() {
    body_ = GetComponent<Rigidbody>();
    collider_ = GetComponent<Collider>();
}

void Projectile::Start() {
    // The lifetime first: a bullet whose player cannot be asked for still goes away.
    Destroy(&gameObject(), destroyAfter);
    IgnorePlayerCharacter();
}

void Projectile::IgnorePlayerCharacter() {
    Component* character =
        ServiceLocator::Current().Get<IGameModeService>().GetPlayerCharacterComponent();
    // Without a player character or an own collider there is no pair to exempt, and the bullet
    // flies on as usual.
    if (!character || !collider_) return;
    if (Collider* player = character->GetComponent<Collider>())
        Physics::IgnoreCollision(*player, *collider_);
}

void Projectile::FixedUpdate() {
    if (body_ && collider_) PlaceAtContactAhead(*body_, *collider_);
}

void Projectile::OnCollisionEnter(const Collision& collision) {
    // A bullet on its way out has struck what it was going to strike.
    if (gameObject().pendingDestroy() || !collision.gameObject) return;
    GameObject& struck = *collision.gameObject;
    // Bullets that meet each other leave no effect and keep their lifetime, as this returns before
    // a removal is scheduled.
    if (struck.GetComponent<Projectile>()) return;
    if (destroyOnImpact) {
        Destroy(&gameObject());
    } else {
        // A delayed removal, by default 0.01 to 0.05 seconds away. Strike cuts it short with an
        // immediate Destroy when it recognises the surface.
        Destroy(&gameObject(), Random::Range(minDestroyTime, maxDestroyTime));
    }
    Strike(struck, collision);
}

void Projectile::Strike(GameObject& struck, const Collision& collision) {
    // The first matching tag wins. SetOffProp is asked only when none of the five surface tags
    // fits, and its answer decides whether the bullet is removed at once.
    const std::string& tag = struck.tag();
    if (tag == Tags::Blood) {
        Impact(bloodImpactTemplates, Pick::Random, collision);
    } else if (tag == Tags::Metal) {
        Impact(metalImpactTemplates, Pick::Random, collision);
    } else if (tag == Tags::Dirt) {
        Impact(dirtImpactTemplates, Pick::Random, collision);
    } else if (tag == Tags::Concrete) {
        Impact(concreteImpactTemplates, Pick::Random, collision);
    } else if (tag == Tags::HitZone) {
        Impact(NextTemplates, Pick::First, collision);
        // The actor is looked up on the struck object itself. A HitZone object without an AI still
        // shows the effect and uses up the bullet.
        if (AI* actor = struck.GetComponent<AI>()) HitActor(*actor, 1);
    } else if (!SetOffProp(struck, SetOffBy::Bullet)) {
        return;  // any other surface: the bullet ends by its contact timer
    }
    Destroy(&gameObject());
}

void Projectile::Impact(const std::vector<Prefab>& effects, Pick pick, const Collision& collision) {
    if (effects.empty()) return;
    const Prefab effect = pick == Pick::First ? effects.front() : PickTemplate(effects);
    // With no contact point the effect faces back along the flight: a bullet heading along +z gets
    // a normal along -z.
    const Vector3 normal =
        collision.contacts.empty() ? -transform().forward() : collision.contacts.front().normal;
    SpawnEffect(effect, transform().position(), LookRotation(normal), *this);
}

}  // namespace Velmora::Brackfield
