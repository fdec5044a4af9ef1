/*
 * Shows a weapon's icon and price label, and sells the weapon through the shared payment function.
 */
#include "frontend/shop_item.h"

#include "frontend/shop_purchase.h"
#include "platform/core/log.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progression/game_manager.h"
#include "progression/weapon_item.h"

using namespace engine;

ShopItem::ShopItem() {
    RegisterMethod("BuyItem", [this] { BuyItem(); });
}

void ShopItem::OnEnable() {
    UpdateItem();
}

void ShopItem::UpdateItem() {
    // Tested before the first use of the item; an entry without a weapon logs and keeps its old
    // picture and label.
    if (!item) {
        Debug::LogErrorf("ShopItem on '{}' has no weapon to show", name());
        return;
    }
    if (Image* icon = Ionc.get()) icon->sprite = item->Icon;
    if (Text* price = Pire.get()) price->set_text(shop::PriceText(item->IsBuy, item->BuyMoney));
}

void ShopItem::BuyItem() {
    if (!item) {
        Debug::LogErrorf("ShopItem on '{}' has no weapon to sell", name());
        return;
    }
    GameManager* manager = shop::Charge(item->BuyMoney, NoMoney.get());
    if (!manager) return;
    item->IsBuy = true;
    // The manager receives the same shared object whose owned flag was just set.
    manager->AddWeapon(item);
    UpdateItem();
}
