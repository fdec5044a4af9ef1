#pragma once
// A world with an empty scene and a clean mesh cache; maps come from raw triangles.
#include <functional>

#include "nav_test_maps.h"
#include "platform/core/engine.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_cache.h"
#include "platform/nav/navigation_system.h"
#include "support/world_fixture.h"

namespace nav_test {

class NavWorld : public nba::testing::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        engine::NavMeshCache::Clear();
        engine::NavMeshCache::SetDiskFolder({});
        LoadScene([](engine::World&) {});
    }

    void Bake(const engine::NavMeshGeometry& geometry,
              const engine::NavMeshBuildSettings& settings = {}) {
        ASSERT_TRUE(engine::NavMesh::BakeFromGeometry(geometry, settings));
    }

    engine::NavMeshAgent& Spawn(const char* name, const engine::Vector3& at) {
        engine::GameObject& go = world().CreateGameObject(name);
        go.transform().set_position(at);
        return go.AddComponent<engine::NavMeshAgent>();
    }

    // Steps frames until `done` holds or `seconds` have passed; whether it held.
    bool RunUntil(float seconds, const std::function<bool()>& done) {
        for (float t = 0.0f; t < seconds; t += kFrame) {
            step();
            if (done()) return true;
        }
        return false;
    }

    static float Flat(const engine::Vector3& a, const engine::Vector3& b) {
        return engine::Distance(engine::Vector2(a.x, a.z), engine::Vector2(b.x, b.z));
    }
};

}  // namespace nav_test
