/*
 * Holds a magazine's capacity and picture as plain fields and serves them through the read-only
 * magazine interface.
 */
#pragma once
#include <memory>

#include "character/magazine_behaviour.h"

namespace Velmora::Brackfield {

class Magazine : public MagazineBehaviour {
public:
    int ammunitionTotal = 10;
    std::shared_ptr<engine::Sprite> sprite;

    int GetAmmunitionTotal() const override { return ammunitionTotal; }
    std::shared_ptr<engine::Sprite> GetSprite() const override { return sprite; }
};

}  // namespace Velmora::Brackfield
