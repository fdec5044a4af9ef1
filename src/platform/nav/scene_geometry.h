#pragma once
// What a scene's navigation mesh is baked from: its static, solid colliders.
#include "platform/nav/nav_mesh_geometry.h"

namespace engine {

class World;

// Appends the world-space triangles of every enabled, non-trigger collider that does not move
// under the simulation (no rigidbody, or a kinematic one), on an active object whose layer is
// in `layerMask`, except the bodies of agents (colliders on or under a NavMeshAgent's object).
// Objects are visited in creation order, so the same scene gives the same
// triangles (and the same cache key) on every load.
void CollectSceneGeometry(const World& world, int layerMask, NavMeshGeometry& out);

}  // namespace engine
