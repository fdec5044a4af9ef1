#pragma once
// The bullet of the first-person weapons. The weapon gives it its velocity; it never touches the
// player character's own collider, leaves an effect chosen by the tag of what it strikes, hits the
// actor whose body ("HitZone") it strikes once, sets off the scenery props, and removes itself.
// It looks ahead along its flight every physics step, so at full speed it still stops at a wall
// thinner than one step's travel.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/prefab.h"
#include "platform/core/ref.h"

namespace engine {
class Collider;
class Rigidbody;
struct Collision;
}  // namespace engine

namespace Velmora::Brackfield {

class Projectile : public engine::Component {
public:
    // Lifetime of a bullet that hits nothing.
    float destroyAfter = 5.0f;
    // Removed at its first contact; otherwise a random while after it.
    bool destroyOnImpact = false;
    float minDestroyTime = 0.01f;
    float maxDestroyTime = 0.05f;
    std::vector<engine::Prefab> bloodImpactTemplates;
    std::vector<engine::Prefab> metalImpactTemplates;
    std::vector<engine::Prefab> dirtImpactTemplates;
    std::vector<engine::Prefab> concreteImpactTemplates;
    // The effect on a struck actor body; only the first entry is used.
    std::vector<engine::Prefab> NextTemplates;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void IgnorePlayerCharacter();
    // An effect from `effects` (drawn, or the first one) at the bullet, facing out of the
    // surface. An empty list shows nothing; an entry never set is logged.
    enum class Pick { Random, First };
    void Impact(const std::vector<engine::Prefab>& effects, Pick pick,
                const engine::Collision& collision);
    void Strike(engine::GameObject& struck, const engine::Collision& collision);

    engine::Ref<engine::Rigidbody> body_;
    engine::Ref<engine::Collider> collider_;
};

}  // namespace Velmora::Brackfield
