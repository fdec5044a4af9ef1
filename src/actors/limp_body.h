#pragma once
// What is left where a human or an ally dies: its figure plays "Death" for a moment, then its
// bones go over to the physics as jointed rigidbodies that fall under gravity, carrying on the
// speed the actor had. The bodies never meet a character controller (the player walks through
// the fallen) and, switched off until then and dynamic after, they are no static geometry that
// a navigation mesh could be baked around.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"

namespace engine {
class Animator;
class Rigidbody;
class Transform;
}  // namespace engine

class LimpBody : public engine::Component {
public:
    // Bones with a body, each switched off with its collider until the figure goes limp.
    std::vector<engine::Ref<engine::Rigidbody>> parts;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Transform> figure;
    // Seconds of "Death" before physics takes over.
    float limpAfter = 0.35f;

    LimpBody();
    void Awake() override;
    void Start() override;

    // Called by the actor that died, right after it placed the body: faces the figure the way
    // the actor faced (about the vertical only) and hands on its speed.
    void Fall(const engine::Quaternion& facing, const engine::Vector3& velocity);
    // The bones leave the figure's hierarchy for this object and their bodies take over.
    void GoLimp();
    bool limp() const { return limp_; }

private:
    void IgnoreCharacters();

    engine::Vector3 velocity_{0.0f};
    bool limp_ = false;
};
