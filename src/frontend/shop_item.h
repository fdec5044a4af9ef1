#pragma once
// A shop entry selling one weapon: shows its picture and its price (or that it is owned).
#include <memory>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class WeaponItem;

class ShopItem : public engine::Component {
public:
    std::shared_ptr<WeaponItem> item;
    engine::Ref<engine::Image> Ionc;
    engine::Ref<engine::Text> Pire;
    engine::Ref<engine::GameObject> NoMoney;

    ShopItem();
    void OnEnable() override;
    void UpdateItem();
    // Bound to the entry's buy button.
    void BuyItem();
};
