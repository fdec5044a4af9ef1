#pragma once
// The hand grenade: thrown by itself at its start with a force drawn between `minimumForce` and
// `maximumForce` and a spin about its own x axis, it clacks on every contact and, when its fuse
// has burnt, leaves an explosion on the ground below and a blast that pushes bodies and sets off
// props. It damages no actor.
#include "platform/core/component.h"
#include "platform/core/prefab.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace engine {
class AudioSource;
class Collider;
class Rigidbody;
struct Collision;
}  // namespace engine

namespace Velmora::Brackfield {

class GrenadeScript : public engine::Component {
public:
    // How far below the grenade the ground for its explosion effect is looked for.
    static constexpr float kGroundSearch = 50.0f;

    float grenadeTimer = 5.0f;
    engine::Prefab explosionTemplate;
    float radius = 25.0f;
    float power = 350.0f;
    float minimumForce = 1500.0f;
    float maximumForce = 2500.0f;
    // Drawn on creation.
    float throwForce = 0.0f;
    engine::Ref<engine::AudioSource> impactSound;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Routine GrenadeTimer();

    engine::Ref<engine::Rigidbody> body_;
    engine::Ref<engine::Collider> collider_;
};

}  // namespace Velmora::Brackfield
