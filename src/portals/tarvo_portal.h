#pragma once
// A doorway into another world: its surface shows the other world's sky. When the player's
// body passes through it, the sky around the camera and the doorway's surface exchange
// materials, so the player stands in the other world and the doorway shows the one left.
#include <array>
#include <memory>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"

namespace engine {
class Collider;
class Material;
class MeshRenderer;
class Rigidbody;
}  // namespace engine

class TarvoPortal : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> player;
    // [0] the sky after the next crossing, [1] the doorway's surface after it.
    std::array<std::shared_ptr<engine::Material>, 2> portalMaterials;
    bool isInPortal = false;
    engine::Vector3 lastPlayerPos{0.0f};
    engine::Ref<engine::MeshRenderer> renderer;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void EnterPortal();

private:
    engine::Vector3 PlayerPosition() const;
};
