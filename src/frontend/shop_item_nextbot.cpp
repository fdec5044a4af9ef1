/*
 * Shows a nextbot skin's picture and price label, and sells the skin through the shared payment
 * function.
 */
#include "frontend/shop_item_nextbot.h"

#include "frontend/shop_purchase.h"
#include "platform/core/log.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progression/game_manager.h"
#include "progression/next_skin.h"

using namespace engine;

ShopItemNextbot::ShopItemNextbot() {
    RegisterMethod("BuyItem", [this] { BuyItem(); });
}

void ShopItemNextbot::OnEnable() {
    UpdateItem();
}

void ShopItemNextbot::UpdateItem() {
    if (!item) {
        Debug::LogErrorf("ShopItemNextbot on '{}' has no skin to show", name());
        return;
    }
    if (Image* icon = Ionc.get()) icon->sprite = item->spr;
    if (Text* price = Pire.get()) price->set_text(shop::PriceText(item->IsBuy, item->BuyMoney));
}

void ShopItemNextbot::BuyItem() {
    if (!item) {
        Debug::LogErrorf("ShopItemNextbot on '{}' has no skin to sell", name());
        return;
    }
    GameManager* manager = shop::Charge(item->BuyMoney, NoMoney.get());
    // Payment comes before any change to the item, so a refused sale leaves the flag, the
    // manager's skins and the label as they were.
    if (!manager) return;
    item->IsBuy = true;
    manager->AddItemSkin(item);
    // Redraws last, because the label is built from the owned flag.
    UpdateItem();
}
