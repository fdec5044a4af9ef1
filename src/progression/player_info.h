#pragma once
// The player's profile: coins, XP per mode, the two goal ladders and the catalogue. A data asset
// shared for the whole run; everything reaches it through GameManager::instance->playerInfo.
#include <cstdint>
#include <memory>
#include <vector>

#include "progression/player_next_skin.h"
#include "progression/player_take.h"

class PlayerInfo {
public:
    // XP earned in mode Hunman.
    int32_t PlayerXP = 0;
    // XP earned in mode Nextbots.
    int32_t NextBotXP = 0;
    int32_t Money = 0;
    // Goals against NextBotXP; their item rewards are skins.
    std::vector<std::shared_ptr<::PlayerTake>> NextBotTake;
    // Goals against PlayerXP; their item rewards are weapons.
    std::vector<std::shared_ptr<::PlayerTake>> PlayerTake;
    std::shared_ptr<::PlayerNextSkin> PlayerNextSkin;

    // Makes the item owned: appended once, IsBuy set every time.
    void AddItemWeapon(const std::shared_ptr<WeaponItem>& item);
    void AddItemSkin(const std::shared_ptr<NextSkin>& item);
    // Pays the goals newly reached: player goals first, each ladder in order. A goal whose XP
    // is below its target is cleared, so it pays again once reached.
    void TakeComplete();
};
