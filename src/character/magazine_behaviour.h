#pragma once
// A weapon's magazine: its capacity and picture.
#include <memory>

#include "platform/core/component.h"

namespace engine {
class Sprite;
}  // namespace engine

namespace Velmora::Brackfield {

class MagazineBehaviour : public engine::Component {
public:
    virtual int GetAmmunitionTotal() const = 0;
    virtual std::shared_ptr<engine::Sprite> GetSprite() const = 0;
};

}  // namespace Velmora::Brackfield
