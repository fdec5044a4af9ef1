#pragma once
// A weapon's sight: spread and view factors while aiming, and the lens shown only then.
#include <memory>

#include "platform/core/component.h"
#include "platform/math/vector.h"

namespace engine {
class Sprite;
}  // namespace engine

namespace Velmora::Brackfield {

class ScopeBehaviour : public engine::Component {
public:
    virtual float GetMultiplierMouseSensitivity() const = 0;
    // Spread factor while aiming through this scope.
    virtual float GetMultiplierSpread() const = 0;
    virtual engine::Vector3 GetOffsetAimingLocation() const = 0;
    virtual engine::Vector3 GetOffsetAimingRotation() const = 0;
    virtual float GetFieldOfViewMultiplierAim() const = 0;
    virtual float GetFieldOfViewMultiplierAimWeapon() const = 0;
    virtual std::shared_ptr<engine::Sprite> GetSprite() const = 0;
    virtual float GetSwayMultiplier() const = 0;
    virtual void OnAim() = 0;
    virtual void OnAimStop() = 0;
};

}  // namespace Velmora::Brackfield
