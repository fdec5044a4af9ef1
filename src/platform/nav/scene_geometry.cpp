#include "platform/nav/scene_geometry.h"

#include "platform/core/layer_mask.h"
#include "platform/core/world.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collider.h"

namespace engine {

namespace {

// An agent's own body is not ground or wall: baking it would cut a hole where the agent stands.
bool Bakes(const Collider& c) {
    return c.enabled() && !c.isTrigger() && c.IsStaticGeometry() &&
           !c.GetComponentInParent<NavMeshAgent>();
}

}  // namespace

void CollectSceneGeometry(const World& world, int layerMask, NavMeshGeometry& out) {
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    world.ForEachObject([&](GameObject& go) {
        if (!go.activeInHierarchy() || go.pendingDestroy() ||
            !LayerMask::Contains(layerMask, go.layer()))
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

}  // namespace engine
