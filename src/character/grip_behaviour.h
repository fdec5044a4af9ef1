#pragma once
// A weapon's grip; only its picture matters to the display.
#include <memory>

#include "platform/core/component.h"

namespace engine {
class Sprite;
}  // namespace engine

namespace Velmora::Brackfield {

class GripBehaviour : public engine::Component {
public:
    virtual std::shared_ptr<engine::Sprite> GetSprite() const = 0;
};

}  // namespace Velmora::Brackfield
