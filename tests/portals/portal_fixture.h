#pragma once
// Portal scenes for tests: walls that take portals, the linked pair of the portal maps, the
// flying player, boxes. Frames are 1/50 s, one physics step each, unless a test says otherwise.
#include <functional>

#include "content/portal_templates.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/render.h"
#include "portals/camera_move.h"
#include "portals/crosshair.h"
#include "portals/player_controller.h"
#include "portals/portal.h"
#include "portals/portal_pair.h"
#include "portals/portal_placement.h"
#include "portals/recursive_portal_camera.h"
#include "support/world_fixture.h"

namespace nba::testing {

inline void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected,
                       float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

class PortalFixture : public WorldFixture {
protected:
    static constexpr float kDt = 0.02f;

    void Build(std::function<void(engine::World&)> build) {
        LoadScene(std::move(build), "Portal Test");
        engine::Physics::SyncTransforms();
    }

    // A wall on the portal surface layer whose front face is the plane z = `z`, facing -z.
    static engine::GameObject& FacingWall(const char* name, float z, float halfWidth = 5.0f,
                                          int layer = content::kPortalSurfaceLayer) {
        return content::PortalWall(name, {0.0f, 0.0f, z + 0.5f}, {halfWidth * 2.0f, 10.0f, 1.0f},
                                   layer, {0.8f, 0.8f, 0.8f, 1.0f});
    }

    static engine::Collider* ColliderOf(engine::GameObject& go) {
        return go.GetComponent<engine::Collider>();
    }
};

}  // namespace nba::testing
