/*
 * Implements the shop entry once as a template, with ShopGoods supplying the picture, wording and
 * hand-over for weapons and for skins. Enabling the entry refreshes its label; buying checks
 * ownership, charges through shop::Charge, marks the item owned, hands it to the manager and
 * refreshes again.
 */
#include "frontend/shop_entry.h"

#include "frontend/shop_purchase.h"
#include "platform/core/log.h"
#include "platform/core/refusal.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progression/game_manager.h"
#include "progression/next_skin.h"
#include "progression/weapon_item.h"

using namespace engine;

template <>
struct ShopGoods<WeaponItem> {
    static constexpr const char* kWhat = "weapon";
    static std::shared_ptr<Sprite> Picture(const WeaponItem& w) { return w.Icon; }
    static void Hand(GameManager& m, const std::shared_ptr<WeaponItem>& w) { m.AddWeapon(w); }
};

template <>
struct ShopGoods<NextSkin> {
    static constexpr const char* kWhat = "skin";
    static std::shared_ptr<Sprite> Picture(const NextSkin& s) { return s.spr; }
    static void Hand(GameManager& m, const std::shared_ptr<NextSkin>& s) { m.AddItemSkin(s); }
};

template <class Item>
ShopEntry<Item>::ShopEntry() {
    this->RegisterMethod("BuyItem", [this] { BuyItem(); });
}

template <class Item>
void ShopEntry<Item>::OnEnable() {
    UpdateItem();
}

template <class Item>
void ShopEntry<Item>::UpdateItem() {
    NBA_REFUSE_IF(!item, "no {} to show", ShopGoods<Item>::kWhat);
    if (Image* icon = Ionc.get()) icon->set_sprite(ShopGoods<Item>::Picture(*item));
    if (Text* price = Pire.get()) price->set_text(shop::PriceText(item->IsBuy, item->BuyMoney));
}

template <class Item>
void ShopEntry<Item>::BuyItem() {
    NBA_REFUSE_IF(!item, "no {} to sell", ShopGoods<Item>::kWhat);
    // An owned item is not sold twice; the entry says so.
    if (item->IsBuy) return UpdateItem();
    GameManager* manager = shop::Charge(item->BuyMoney, NoMoney.get());
    if (!manager) return;
    // Reached only after the coins are taken, so a refused charge leaves the item unowned. The
    // flag must be set before UpdateItem, or the label would still read the price.
    item->IsBuy = true;
    ShopGoods<Item>::Hand(*manager, item);
    UpdateItem();
}

// The header declares these two instantiations extern, so the member bodies have to be
// instantiated here for other files to link.
template class ShopEntry<WeaponItem>;
template class ShopEntry<NextSkin>;
