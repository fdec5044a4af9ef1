#include "platform/nav/scene_geometry.h"

#include "platform/core/layer_mask.h"
#include "platform/core/world.h"
#include "platform/nav/nav_mesh_agent.h"

#if __has_include("platform/physics/collider.h")
#include "platform/physics/collider.h"
#define NBA_NAV_HAS_PHYSICS 1
#endif

namespace engine {

#ifdef NBA_NAV_HAS_PHYSICS
namespace {

// An agent's own body is not ground or wall: baking it would cut a hole where the agent stands.
bool Bakes(const Collider& c) {
    return c.enabled() && !c.isTrigger() && c.IsStaticGeometry() && !c.GetComponentInParent<NavMeshAgent>();
}

}  // namespace

void CollectSceneGeometry(const World& world, int layerMask, NavMeshGeometry& out) {
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    world.ForEachObject([&](GameObject& go) {
        if (!go.activeInHierarchy() || go.pendingDestroy() || !LayerMask::Contains(layerMask, go.layer()))
            return;
        for (Collider* c : go.GetComponents<Collider>()) {
            if (!Bakes(*c)) continue;
            vertices.clear();
            indices.clear();
            c->AppendWorldTriangles(vertices, indices);
            out.Append(vertices, indices);
        }
    });
}
#else
// Built without the physics library: scenes have no colliders to bake.
void CollectSceneGeometry(const World&, int, NavMeshGeometry&) {}
#endif

}  // namespace engine
