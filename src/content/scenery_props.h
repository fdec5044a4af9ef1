#pragma once
// Props that break up the maps' floors, built from primitives with the surface textures. Each
// stands on the ground at its spot and is a static collider (a box around what can be bumped
// into, no rigid body), so the navigation mesh is baked around it and shots stop on it; tall
// parts out of reach (foliage, lamp heads, roofs) are drawn only.
#include "platform/math/math.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace content {

enum class Prop {
    Bench,
    LampPost,
    Tree,
    ParkedCar,
    Planter,
    Bin,
    Pallet,
    Barrels,
    CrateStack,
    Pillar,
    Chair,
    Cabinet,
    PottedPlant,
    WaterCooler,
    Forklift,
};

// The prop standing at `at` (its foot on the ground there), turned `yawDegrees` about the vertical.
engine::GameObject& PlaceProp(engine::World& world, Prop prop, const engine::Vector3& at,
                              float yawDegrees = 0.0f);

}  // namespace content
