/*
 * Grip that hands out the sprite set on its public field, null until assigned.
 */
#pragma once
#include <memory>

#include "character/grip_behaviour.h"

namespace Velmora::Brackfield {

class Grip : public GripBehaviour {
public:
    std::shared_ptr<engine::Sprite> sprite;

    std::shared_ptr<engine::Sprite> GetSprite() const override { return sprite; }
};

}  // namespace Velmora::Brackfield
