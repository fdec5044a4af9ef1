#pragma once
// The one component that outlives scene loads: the mode and the weapon and skin chosen for the
// next match, the kill counter of the match in progress, its settlement, and the path to the
// player's profile.
#include <cstdint>
#include <memory>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/world_ref.h"
#include "progression/player_enum.h"
#include "progression/player_info.h"

class GameManager : public engine::Component {
public:
    // The manager every other part uses. A manager created later replaces it.
    // One for each world (see WorldRef).
    static inline engine::WorldRef<GameManager> instance;

    PlayerEnum GameMod = PlayerEnum::Hunman;
    // The next timed map is played as the endless horde (无尽模式) instead of a timed match:
    // a way of playing a map in mode Hunman, not a mode of its own.
    bool Horde = false;
    std::shared_ptr<PlayerInfo> playerInfo;
    // Kills counted since the last settlement.
    int32_t CurrKill = 0;
    // Empty while no weapon is owned.
    std::shared_ptr<WeaponItem> CurrWeapon;
    std::shared_ptr<NextSkin> CurrNextSkin;
    // Indices of the selection in the owned lists.
    int32_t CurrWeaponID = 0;
    int32_t CurrSkinID = 0;

    void Awake() override;
    void Start() override;
    // Writes the profile to the data folder when it changed this frame.
    void LateUpdate() override;
    void OnDestroy() override;

    // Selection moves, without wrap-around.
    void PickUpWeaponLight();
    void PickUpWeaponRight();
    void PickUpSkinLight();
    void PickUpSkinRight();

    void SetGameMod(PlayerEnum mode);
    // At the end of a timed match: kills become XP of the current mode and 100 coins each.
    void Settlement();
    // The rewarded XP bonus: 5 XP to the current mode.
    void AdsAddXP();

    void AddWeapon(const std::shared_ptr<WeaponItem>& item);
    void AddItemSkin(const std::shared_ptr<NextSkin>& item);
    void TakeComplete();

private:
    PlayerInfo& Profile() const;
    PlayerNextSkin& Catalogue() const;
};
