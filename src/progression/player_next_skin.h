#pragma once
// The catalogue with what the player owns (a data asset shared for the whole run).
#include <memory>
#include <vector>

#include "progression/next_skin.h"
#include "progression/weapon_item.h"

class PlayerNextSkin {
public:
    // Every skin of the catalogue.
    std::vector<std::shared_ptr<NextSkin>> nexts;
    // Owned skins in the order they were acquired; entry 0 is selected at start. Never empty.
    std::vector<std::shared_ptr<NextSkin>> Playernexts;
    // Every weapon of the catalogue.
    std::vector<std::shared_ptr<WeaponItem>> weaponItems;
    // Owned weapons in the order they were acquired; entry 0 is selected at start. May be empty.
    std::vector<std::shared_ptr<WeaponItem>> PlayerweaponItems;
};
