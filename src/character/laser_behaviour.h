#pragma once
// A laser sight or flashlight that the player toggles and that hides while running or aiming.
#include <memory>

#include "platform/core/component.h"

namespace engine {
class Sprite;
}  // namespace engine

namespace Velmora::Brackfield {

enum class LaserType { Lasersight = 0, Flashlight = 1 };

class LaserBehaviour : public engine::Component {
public:
    virtual std::shared_ptr<engine::Sprite> GetSprite() const = 0;
    virtual bool GetTurnOffWhileRunning() const = 0;
    virtual bool GetTurnOffWhileAiming() const = 0;
    virtual void Toggle() = 0;
    // Shows the beam when active, hides it otherwise.
    virtual void Reapply() = 0;
    virtual void Hide() = 0;
};

}  // namespace Velmora::Brackfield
