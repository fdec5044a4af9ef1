#pragma once
// The first-person inventory: every weapon in its slot, with its stats, a model made of
// primitives, muzzle flash, casing and shot sound. Slot 0 is the flight-energy refill (never
// drawn by the equip routine), 4 the tutorial weapon, 1 to 16 the advert reward pool, 18 the
// fallback for an empty magazine; slots 1 to 17 and 19 to 21 are the catalogue's WeaponIds; the
// last slot holds the physics gun.
#include <vector>

namespace engine {
class GameObject;
}

namespace content {

// Layer of the arms and weapons, which only the arms camera draws.
inline constexpr int kFirstPersonLayer = 12;

inline constexpr int kPhysicsGunSlot = 22;
// What the physics gun picks up: props and boxes on the default layer.
inline constexpr int kPhysicsGunGrabLayers = 1 << 0;

// What the weapon of one slot is.
enum class WeaponKind {
    Pistol,
    Revolver,
    Shotgun,
    Smg,
    Rifle,
    Sniper,
    MachineGun,
    Launcher,
    Energy,
    PhysicsGun
};
enum class Ammunition { Bullet, Explosive };

struct WeaponStats {
    int slot;
    const char* name;
    WeaponKind kind;
    bool automatic;
    bool boltAction;
    int shotCount;
    float spread;
    float projectileImpulse;
    int roundsPerMinute;
    int magazine;
    float movementSpeed;
    Ammunition ammunition;
    bool scope;
    bool laser;
};

// Every slot, in inventory order.
const std::vector<WeaponStats>& FirstPersonWeapons();

// Builds every weapon as a hidden child of `holder` (which gets the Inventory), in slot order.
void BuildInventory(engine::GameObject& holder);

}  // namespace content
