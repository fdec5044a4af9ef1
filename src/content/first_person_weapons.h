#pragma once
// The first-person inventory: every weapon of content/weapon_definitions.h in its slot, with a
// model made of primitives, muzzle flash, casing and shot sound. Slot 4 is the tutorial weapon
// and 1 to 16 the advert reward pool; the sold slots are the catalogue's WeaponIds.
#include "content/weapon_definitions.h"

namespace engine {
class GameObject;
}

namespace content {

// Layer of the arms and weapons, which only the arms camera draws.
inline constexpr int kFirstPersonLayer = 12;

// What the physics gun picks up: props and boxes on the default layer.
inline constexpr int kPhysicsGunGrabLayers = 1 << 0;

// The empty child of each firearm on its sight line: aiming brings it to the middle of the view.
inline constexpr const char* kWeaponSightName = "Sight";
// How high the sight line runs above the weapon's origin, in metres.
float SightHeight(const WeaponDefinition& stats);

// Builds every weapon as a hidden child of `holder` (which gets the Inventory), in slot order.
void BuildInventory(engine::GameObject& holder);

}  // namespace content
