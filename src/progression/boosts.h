#pragma once
// The three one-off boosts the menu sells for the next match. Each is a persistent integer, 1
// from its purchase until the menu is shown again (a map restarted from its end panel keeps
// them): the weapon boost starts the match with a strong weapon and spare magazines, the flight
// boost with a full flight bar, the speed boost with faster gaits.
namespace boosts {

inline constexpr const char* kWeaponKey = "BuyWeapon";
inline constexpr const char* kFlyKey = "BuyFly";
inline constexpr const char* kSpeedKey = "BuySpeed";

struct Bought {
    bool weapon = false;
    bool fly = false;
    bool speed = false;
};

Bought Read();
// The menu is shown again: every boost has had its match.
void EndAll();

}  // namespace boosts
