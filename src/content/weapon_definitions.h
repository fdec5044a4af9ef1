#pragma once
// Every weapon of the game, one row each: its inventory slot, name, kind, stats, shop price, the
// report it fires and the shape of its shop icon; and what each kind of weapon looks, reloads and
// kicks like. The first-person inventory, the shop's catalogue, the icons, the gunshots and the
// feel all read these rows, so a weapon's facts stand in one place. A row names only what
// differs from the defaults:
//
//   {.slot = 4, .name = "训练步枪", .kind = WeaponKind::Rifle, .spread = 0.3f, .speed = 400.0f,
//    .rpm = 300, .magazine = 20, .price = 300, .sound = WeaponKind::Rifle, .icon = {...}}
//
// The row tests (tests/content/content_rows_test.cpp) fail on a row without its icon or sound,
// and on a weapon missing from the shop that is not one of the three slots kept out of it.
#include <optional>
#include <vector>

#include "content/first_person_animation.h"
#include "content/sounds/weapon_kind.h"
#include "platform/math/color.h"

namespace content {

// The slots that are not sold: the flight-energy refill (never drawn by the equip routine), the
// fallback pistol for an empty magazine, and the physics gun in the last slot.
inline constexpr int kFlightRefillSlot = 0;
inline constexpr int kFallbackWeaponSlot = 18;
inline constexpr int kPhysicsGunSlot = 22;

enum class Ammunition { Bullet, Explosive };

// The shop icon: a side view on 128 by 64 clear pixels, muzzle to the right.
struct WeaponIconShape {
    float shade = 1.0f;        // brightness of the metal [Limits: 0 < value]
    int barrel = 0;            // barrel length, pixels [Limits: 0 < value <= 106]
    bool stock = false;        // a wooden stock behind the receiver
    bool sight = false;        // a sight block on the receiver
    bool underBarrel = false;  // a rail under the receiver
};

struct WeaponDefinition {
    int slot = -1;          // inventory index [Limits: 0 <= value; row i has slot i]
    const char* name = "";  // in the shop and on the weapon display [Limits: not empty]
    WeaponKind kind = WeaponKind::Pistol;
    bool automatic = false;      // fires while the trigger is held
    bool boltAction = false;     // works the action after each shot
    int shotCount = 1;           // projectiles per shot [Limits: 1 <= value]
    float spread = 0.0f;         // degrees off the aim, at most [Limits: 0 <= value]
    float speed = 0.0f;          // muzzle speed, m/s [Limits: 0 < value; 0 for the physics gun]
    int rpm = 0;                 // rounds per minute [Limits: 0 < value]
    int magazine = 0;            // rounds [Limits: 0 < value]
    float movementSpeed = 1.0f;  // the carrier's speed factor [Limits: 0 < value <= 1]
    Ammunition ammunition = Ammunition::Bullet;
    bool scope = false;
    bool laser = false;
    int price = -1;  // coins in the shop [Limits: 0 <= value; -1: not sold]
    // The joins have no default, so every row names them (the compiler warns of a row without):
    // the kind whose report it fires (the physics gun hums like an energy weapon), and its icon.
    std::optional<WeaponKind> sound;
    WeaponIconShape icon;
};

// What every weapon of a kind looks, reloads and kicks like.
struct WeaponKindDefinition {
    WeaponKind kind;
    float body;    // receiver length, metres [Limits: 0 < value]
    float barrel;  // barrel length, metres [Limits: 0 < value]
    float bore;    // barrel radius, metres [Limits: 0 < value]
    float stock;   // stock length, metres [Limits: 0 <= value; 0: none]
    engine::Color color;
    ReloadTiming reload;  // seconds
    float kick;           // recoil against a pistol's [Limits: 0 <= value]
    bool handgun;         // held close, in one hand
};

// Every weapon, in slot order.
const std::vector<WeaponDefinition>& WeaponDefinitions();
// The row of a kind; every kind has one.
const WeaponKindDefinition& DefinitionOf(WeaponKind kind);

}  // namespace content
