#pragma once
// A shop entry selling one item of the catalogue: shows its picture and its price (or that it
// is owned), and buys it from the entry's button. ShopItem sells a weapon, ShopItemNextbot a
// nextbot skin; what differs between them is in ShopGoods<Item>.
#include <memory>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// How an entry reads and hands over its kind of item; specialised beside each kind.
template <class Item>
struct ShopGoods;

template <class Item>
class ShopEntry : public engine::Component {
public:
    std::shared_ptr<Item> item;
    engine::Ref<engine::Image> Ionc;
    engine::Ref<engine::Text> Pire;
    engine::Ref<engine::GameObject> NoMoney;

    ShopEntry();
    void OnEnable() override;
    void UpdateItem();
    // Bound to the entry's buy button.
    void BuyItem();
};

class WeaponItem;
class NextSkin;
extern template class ShopEntry<WeaponItem>;
extern template class ShopEntry<NextSkin>;
