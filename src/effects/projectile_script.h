#pragma once
// The explosive projectile (a rocket or launched grenade): pushed off at its start, it turns to
// its flight, and at its first contact with anything but a "Player" it explodes: an explosion
// effect at the contact, and a blast that pushes bodies, sets off props and gives every actor body
// in reach three hits. A propelled one (`useConstantForce`) instead gets one push at its first
// physics step and destroys itself after `explodeAfter` with an effect that harms nobody.
#include "platform/core/component.h"
#include "platform/core/prefab.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace engine {
class Collider;
class MeshRenderer;
class ParticleSystem;
class Rigidbody;
struct Collision;
}  // namespace engine

namespace Velmora::Brackfield {

class ProjectileScript : public engine::Component {
public:
    static constexpr int kBlastHits = 3;

    bool explodeSelf = false;
    bool useConstantForce = false;
    float constantForceSpeed = 0.0f;
    float explodeAfter = 0.0f;
    bool hasStartedExplode = false;
    bool hasCollided = false;
    engine::Prefab explosionTemplate;
    // Launch push along the projectile's forward direction.
    float force = 5000.0f;
    // Lifetime without contact.
    float despawnTime = 30.0f;
    float radius = 50.0f;
    float power = 250.0f;
    bool usesParticles = false;
    engine::Ref<engine::ParticleSystem> smokeParticles;
    engine::Ref<engine::ParticleSystem> flameParticles;
    // How long the spent projectile lingers, for its trails to fade.
    float destroyDelay = 0.0f;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Routine ExplodeSelf();
    // Hidden, still and no longer solid: what is left lingers for its trails.
    void Spend();
    void Explode(engine::GameObject& struck, const engine::Collision& collision);

    engine::Ref<engine::Rigidbody> body_;
    engine::Ref<engine::Collider> collider_;
    engine::Ref<engine::MeshRenderer> renderer_;
};

}  // namespace Velmora::Brackfield
