// Queries on a baked mesh: nearest points, paths, rays and the debug outline.
#include <gtest/gtest.h>

#include <limits>

#include "nav_world.h"

namespace {

using namespace engine;
using nav_test::NavWorld;

using NavQuery = NavWorld;

// Asks the static NavMesh queries about small baked maps and compares the answers with positions
// worked out by hand. The fixture starts with an empty scene and no mesh, so a test bakes its map
// before querying, except where the missing mesh is the point. Queries return a bool and fill a
// hit or path passed in by the caller, and the tests check both. Expected positions allow for the
// agent radius and whole cells: the floor ends at x = 10, but its mesh ends near 9.3.
TEST_F(NavQuery, SamplePositionFindsTheNearestMeshPointWithinReach) {
    Bake(nav_test::FloorWithWall());
    struct Case {
        const char* name;
        Vector3 point;
        float maxDistance;
        bool found;
        Vector3 expected;
    };
    // Reach is measured to the mesh, not to the floor: from x = 12 the nearest point is near 9.3,
    // about 2.7 m away and inside the 3 m limit. A row that finds nothing leaves its expected
    // point unread.
    const Case cases[] = {
        {"on the floor", {3, 0, 3}, 0.5f, true, {3, 0, 3}},
        {"above the floor", {3, 1, 3}, 1.5f, true, {3, 0, 3}},
        {"above, out of reach", {3, 1, 3}, 0.5f, false, {}},
        {"beyond the edge", {12, 0, 0}, 3.0f, true, {9.3f, 0, 0}},
        {"far away", {50, 0, 50}, 5.0f, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition(c.point, hit, c.maxDistance), c.found);
        EXPECT_EQ(hit.hit, c.found);
        if (!c.found) continue;
        EXPECT_NEAR(hit.position.x, c.expected.x, 0.25f);
        EXPECT_NEAR(hit.position.y, c.expected.y, 0.15f);
        EXPECT_NEAR(hit.position.z, c.expected.z, 0.25f);
        // Measured to the point actually returned, not to the expected one, so the tolerance can
        // be far tighter than the cell-sized ones above.
        EXPECT_NEAR(hit.distance, Distance(c.point, hit.position), 1e-4f);
    }
}

TEST_F(NavQuery, PathGoesAroundTheWall) {
    Bake(nav_test::FloorWithWall());
    NavMeshPath path;
    // The straight line is 10 m long and crosses the wall. Going round an end costs at least 2 *
    // hypot(5, 6), about 15.6 m, which is the bound checked below.
    const Vector3 from(-5, 0, 0), to(5, 0, 0);
    ASSERT_TRUE(NavMesh::CalculatePath(from, to, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // Two corners would be a straight line; a detour needs a turn between them. It is an ASSERT
    // because front() and back() need a filled vector.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(Flat(path.corners.front(), from), 0.0f, 0.1f);
    EXPECT_NEAR(Flat(path.corners.back(), to), 0.0f, 0.1f);
    // Round an end of the wall, kept an agent radius away from it.
    EXPECT_GT(path.Length(), 2.0f * std::hypot(5.0f, nav_test::kWallHalfLength));
    // Only the turns are checked, since the first and last corners lie at z = 0. Writing i + 1 <
    // size() also avoids the unsigned wrap that size() - 1 has on an empty vector.
    for (size_t i = 1; i + 1 < path.corners.size(); ++i)
        EXPECT_GT(std::abs(path.corners[i].z), nav_test::kWallHalfLength + 0.3f);
}

TEST_F(NavQuery, PathToAnUnreachablePlaceIsPartial) {
    Bake(nav_test::FloorAndIsland());
    NavMeshPath path;
    // A partial path still returns true, so only the status tells a caller that the target can't
    // be reached.
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, 0}, {20, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    // It ends on the floor's edge nearest to the island.
    EXPECT_NEAR(path.corners.back().x, 9.3f, 0.2f);
    EXPECT_NEAR(path.corners.back().z, 0.0f, 0.3f);

    // Off the mesh at either end there is no path at all.
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {50, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    // The same path object held corners from the first call, so finding it empty shows that a
    // failed call clears old results.
    EXPECT_FALSE(NavMesh::CalculatePath({50, 0, 0}, {0, 0, 0}, path));
    EXPECT_TRUE(path.corners.empty());
}

TEST_F(NavQuery, RaycastStopsAtTheWallButNotInTheOpen) {
    Bake(nav_test::FloorWithWall());
    NavMeshHit hit;
    // True means blocked, and the hit then holds where and against which side; the normal points
    // back towards the start of the ray.
    EXPECT_TRUE(NavMesh::Raycast({-5, 0, 0}, {5, 0, 0}, hit));
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(hit.position.x, -1.0f, 0.25f);  // wall face at -0.5, less the agent radius
    EXPECT_NEAR(hit.normal.x, -1.0f, 0.1f);
    EXPECT_NEAR(hit.distance, 4.0f, 0.25f);

    // At z = -8 the ray passes beyond the wall's end at z = -6. With nothing in the way, the hit
    // position is the ray's end.
    EXPECT_FALSE(NavMesh::Raycast({-5, 0, -8}, {5, 0, -8}, hit));
    EXPECT_FALSE(hit.hit);
    EXPECT_NEAR(hit.position.x, 5.0f, 1e-3f);

    // From off the mesh a ray is blocked where it starts.
    EXPECT_TRUE(NavMesh::Raycast({50, 0, 0}, {0, 0, 0}, hit));
    EXPECT_EQ(hit.position, Vector3(50, 0, 0));
}

TEST_F(NavQuery, DebugEdgesOutlineTheMeshAndTheWall) {
    Bake(nav_test::FloorWithWall());
    const auto edges = NavMesh::DebugEdges();
    ASSERT_FALSE(edges.empty());
    bool outlinesWall = false, hasInner = false;
    for (const NavMeshEdge& e : edges) {
        for (const Vector3& p : {e.a, e.b}) {
            EXPECT_LE(std::abs(p.x), 9.6f);
            EXPECT_LE(std::abs(p.z), 9.6f);
            // With the 0.3 margin this refuses points where |x| < 0.8 and |z| < 6.3.
            EXPECT_FALSE(nav_test::InsideWall(p, 0.3f));
        }
        if (e.boundary && std::abs(e.a.x) < 1.2f && std::abs(e.b.x) < 1.2f) outlinesWall = true;
        if (!e.boundary) hasInner = true;
    }
    EXPECT_TRUE(outlinesWall);
    // The wall leaves a hole in the mesh, and no single convex polygon can surround a hole, so
    // some polygons must share an edge.
    EXPECT_TRUE(hasInner);
}

TEST_F(NavQuery, WithoutAMeshQueriesFindNothing) {
    NavMeshHit hit;
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::exists());
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 10.0f));
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 0}, path));
    EXPECT_TRUE(NavMesh::DebugEdges().empty());
    // Having no mesh is an ordinary state, not a misuse, so the queries fail quietly.
    EXPECT_FALSE(logged(LogType::Error, "NavMesh"));
}

TEST_F(NavQuery, BadQueryInputIsAnError) {
    Bake(nav_test::FloorWithWall());
    const float nan = std::numeric_limits<float>::quiet_NaN();
    NavMeshHit hit;
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, -1.0f));
    EXPECT_TRUE(logged(LogType::Error, "maxDistance"));
    // Comparisons with NaN are false, so a plain range check could let such a point through. The
    // calls put it in x or y, and in the start or the end.
    EXPECT_FALSE(NavMesh::SamplePosition({nan, 0, 0}, hit, 1.0f));
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {nan, 0, 0}, path));
    EXPECT_FALSE(NavMesh::Raycast({0, nan, 0}, {1, 0, 0}, hit));
    EXPECT_TRUE(logged(LogType::Error, "must be finite"));
}

TEST_F(NavQuery, ClearingRemovesTheMesh) {
    Bake(nav_test::FloorWithWall());
    EXPECT_TRUE(NavMesh::exists());
    NavMesh::Clear();
    EXPECT_FALSE(NavMesh::exists());
}

}  // namespace
