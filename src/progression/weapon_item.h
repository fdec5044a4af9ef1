#pragma once
// One weapon of the catalogue (a data asset shared for the whole run).
#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Sprite;
}

class WeaponItem {
public:
    // The asset's name; the saved profile refers to the item by it.
    std::string name;
    // Index of this weapon in the first-person character's inventory, equipped at match start.
    int32_t WeaponId = 0;
    std::shared_ptr<engine::Sprite> Icon;
    int32_t BuyMoney = 0;
    bool IsBuy = false;
};
