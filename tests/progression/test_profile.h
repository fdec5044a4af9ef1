/*
 * Builds shared-pointer weapons, skins, goals and a whole profile with fixed prices and amounts.
 * The item goals start from CoinGoal and add a reward, while Profile fills the catalogue lists and
 * then marks some entries as owned. Goals are left for the test to attach.
 */
#pragma once
// A small authored profile for the progression tests: named weapons and skins, and goal ladders
// built per test.
#include <memory>
#include <string>

#include "progression/player_info.h"

namespace progression_test {

inline std::shared_ptr<WeaponItem> Weapon(std::string name, int id = 1) {
    auto w = std::make_shared<WeaponItem>();
    w->name = std::move(name);
    w->WeaponId = id;
    w->BuyMoney = 200;
    return w;
}

inline std::shared_ptr<NextSkin> Skin(std::string name) {
    auto s = std::make_shared<NextSkin>();
    s->name = std::move(name);
    s->BuyMoney = 300;
    return s;
}

inline std::shared_ptr<PlayerTake> CoinGoal(std::string name, int target, int coins) {
    auto g = std::make_shared<PlayerTake>();
    g->name = std::move(name);
    g->TargetXP = target;
    g->RewardMoney = coins;
    // A default span that a test may overwrite on the returned goal; the item goals inherit it
    // too.
    g->GapXP = 10;
    return g;
}

inline std::shared_ptr<PlayerTake> WeaponGoal(std::string name, int target,
                                              std::shared_ptr<WeaponItem> w) {
    auto g = CoinGoal(std::move(name), target, 0);
    g->IsItem = true;
    g->RewardWeapon = std::move(w);
    return g;
}

inline std::shared_ptr<PlayerTake> SkinGoal(std::string name, int target,
                                            std::shared_ptr<NextSkin> s) {
    auto g = CoinGoal(std::move(name), target, 0);
    g->IsItem = true;
    g->NextReward = std::move(s);
    return g;
}

// Five weapons (the first `ownedWeapons` owned) and three skins (the first owned), no goals.
inline std::shared_ptr<PlayerInfo> Profile(int ownedWeapons = 1, int money = 500) {
    auto info = std::make_shared<PlayerInfo>();
    info->Money = money;
    info->PlayerNextSkin = std::make_shared<PlayerNextSkin>();
    auto& c = *info->PlayerNextSkin;
    for (int i = 0; i < 5; ++i)
        c.weaponItems.push_back(Weapon("weapon" + std::to_string(i), i + 1));
    for (int i = 0; i < 3; ++i) c.nexts.push_back(Skin("skin" + std::to_string(i)));
    for (int i = 0; i < ownedWeapons; ++i) {
        c.weaponItems[size_t(i)]->IsBuy = true;
        // The owned list shares the catalogue's object, so a change made through either list shows
        // in both.
        c.PlayerweaponItems.push_back(c.weaponItems[size_t(i)]);
    }
    c.nexts[0]->IsBuy = true;
    c.Playernexts.push_back(c.nexts[0]);
    return info;
}

}  // namespace progression_test
