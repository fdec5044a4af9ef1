#pragma once
// The player's profile: coins, XP per mode, the two goal ladders and the catalogue. A data asset
// shared for the whole run; everything reaches it through GameManager::instance->playerInfo.
#include <cstdint>
#include <map>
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

    // The best endless-horde run on one map: the longest time survived and the most kills,
    // each kept on its own (they may come from different runs).
    struct HordeBest {
        int32_t seconds = 0;  // whole seconds survived  [Limits: >= 0]
        int32_t kills = 0;    // [Limits: >= 0]
        bool operator==(const HordeBest&) const = default;
    };
    // By the map's build index; a map never played in the horde has no entry.
    std::map<int32_t, HordeBest> HordeRecords;

    // Makes the item owned: appended once, IsBuy set every time.
    void AddItemWeapon(const std::shared_ptr<WeaponItem>& item);
    void AddItemSkin(const std::shared_ptr<NextSkin>& item);
    // Pays the goals newly reached: player goals first, each ladder in order. A goal whose XP
    // is below its target is cleared, so it pays again once reached.
    void TakeComplete();
    // Keeps a finished horde run on `map` where it beats the map's best; true when it did.
    bool RecordHorde(int32_t map, HordeBest run);
};
