#pragma once
// A camera that glides to a fixed shop or start view looking at its target, chases a moving
// body from behind and above, or glides to a sky view and then circles the target. Each camera
// keeps the state it was authored with.
#include <cstdint>
#include <memory>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Material;
class Skybox;
class Transform;
}  // namespace engine

enum class CamearStat : int32_t { Shop = 0, Game = 1, Start = 2, Sky = 3 };

class MyCamera : public engine::Component {
public:
    // In state Game it must carry a rigid body.
    engine::Ref<engine::Transform> target;
    float followSpeed = 5.0f;
    float rotationSpeed = 1.0f;
    float distance = 10.0f;
    float height = 5.0f;
    CamearStat camearStat = CamearStat::Shop;
    engine::Ref<engine::Transform> ShopCamePos;
    engine::Ref<engine::Transform> SkyCamePos;
    engine::Ref<engine::Transform> StartCamePos;
    bool SkyLerp = false;
    engine::Ref<engine::Skybox> Currskybox;

    // The circling angle per step grows by this much per second of physics time.
    static constexpr float kCircleRate = 0.01f;

    void FixedUpdate() override;
    void SetSkyBox(std::shared_ptr<engine::Material> material);

private:
    void GlideTo(const engine::Ref<engine::Transform>& view, float t);
    void Chase(float dt, float t);
    void Circle(float t);
};
