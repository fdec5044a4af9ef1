#pragma once
// A sight. Its lens shows the sight picture only while aiming: otherwise the lens slot of the
// renderer holds the hidden material.
#include <memory>

#include "character/scope_behaviour.h"
#include "platform/core/ref.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace Velmora::Brackfield {

class Scope : public ScopeBehaviour {
public:
    float multiplierMouseSensitivity = 0.8f;
    float multiplierSpread = 0.1f;
    std::shared_ptr<engine::Sprite> sprite;
    float swayMultiplier = 1.0f;
    engine::Vector3 offsetAimingLocation{0.0f};
    engine::Vector3 offsetAimingRotation{0.0f};
    float fieldOfViewMultiplierAim = 0.9f;
    float fieldOfViewMultiplierAimWeapon = 0.7f;
    int materialIndex = 3;
    std::shared_ptr<engine::Material> materialHidden;

    void Awake() override;
    void Start() override;

    float GetMultiplierMouseSensitivity() const override { return multiplierMouseSensitivity; }
    float GetMultiplierSpread() const override { return multiplierSpread; }
    engine::Vector3 GetOffsetAimingLocation() const override { return offsetAimingLocation; }
    engine::Vector3 GetOffsetAimingRotation() const override { return offsetAimingRotation; }
    float GetFieldOfViewMultiplierAim() const override { return fieldOfViewMultiplierAim; }
    float GetFieldOfViewMultiplierAimWeapon() const override {
        return fieldOfViewMultiplierAimWeapon;
    }
    std::shared_ptr<engine::Sprite> GetSprite() const override { return sprite; }
    float GetSwayMultiplier() const override { return swayMultiplier; }
    void OnAim() override;
    void OnAimStop() override;

private:
    // The renderer has one material slot per renderer: index 0 is the only valid one.
    bool ValidMaterialIndex() const;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    std::shared_ptr<engine::Material> materialDefault;
};

}  // namespace Velmora::Brackfield
