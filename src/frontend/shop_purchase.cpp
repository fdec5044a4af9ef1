/*
 * Formats an entry's price label and takes a price from the player's profile.
 */
#include "frontend/shop_purchase.h"

#include "bridge/ad_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "progression/game_manager.h"
#include "progression/saturating_sum.h"

namespace shop {

std::string PriceText(bool owned, int price) {
    return owned ? "已拥有" : std::to_string(price);
}

GameManager* Charge(int price, engine::GameObject* noMoney) {
    GameManager* manager = GameManager::instance.get();
    if (!manager || !manager->playerInfo) {
        engine::Debug::LogError("Shop: there is no GameManager with a profile to pay from");
        return nullptr;
    }
    PlayerInfo& profile = *manager->playerInfo;
    // Exactly enough coins suffice: 100 coins pay a price of 100 and leave 0.
    if (profile.Money < price) {
        ADManager::Instance().ShowYS();
        if (noMoney) noMoney->SetActive(true);
        return nullptr;
    }
    // Widened to 64 bits before the minus sign, so that negating cannot overflow for any int
    // price.
    AddSaturating(profile.Money, -int64_t(price));
    return manager;
}

}  // namespace shop
