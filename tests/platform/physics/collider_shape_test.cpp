// Collider shapes: surface triangles (for the navigation bake), bounds and closest points.
#include <gmock/gmock.h>

#include <functional>
#include <limits>

#include "physics_fixture.h"

namespace nba::testing {
namespace {

using namespace engine;

// Checks the geometry that colliders report in world space, then how their setters treat bad
// values and when they count as static geometry. The parameterised suite makes one shape per row,
// gives it a fixed pose and compares its triangles, bounds and closest points with values worked
// out by hand for that pose. The ColliderTest cases build their own objects. No test here runs a
// physics step, so each answer has to follow the current transform and body settings directly.
struct ShapeCase {
    const char* name;
    // Adds the collider to the given object and returns it. It runs before the pose is set, so the
    // sizes it gives are local ones.
    std::function<Collider&(GameObject&)> make;
    Vector3 inside;   // a world point inside the shape
    Vector3 outside;  // a world point outside it
    Vector3 nearest;  // the shape's point nearest to `outside`
};

class ColliderShapeTest : public PhysicsFixture, public ::testing::WithParamInterface<ShapeCase> {
protected:
    // The object is moved, turned a quarter about y and scaled twice along x before the shape
    // is asked anything.
    Collider& Make() {
        GameObject& go = world().CreateGameObject("Shape");
        Collider& c = GetParam().make(go);
        go.transform().set_position(Vector3(10.0f, 2.0f, -3.0f));
        go.transform().set_rotation(Euler(0.0f, 90.0f, 0.0f));
        // Altogether a local point (x, y, z) lands at (10 + z, 2 + y, -3 - 2x). The points in the
        // table rest on this, so changing the pose means working them out again.
        go.transform().set_localScale(Vector3(2.0f, 1.0f, 1.0f));
        return c;
    }
};

TEST_P(ColliderShapeTest, TrianglesFaceOutwardsAndStayInsideTheBounds) {
    Collider& c = Make();
    // With one vertex and one triangle already there, the new indices must be shifted by 1. An
    // unshifted 0 would point at this far corner, which the range and bounds checks below catch.
    std::vector<Vector3> vertices{Vector3(99.0f)};  // appended after what is there
    std::vector<int> indices{0, 0, 0};
    c.AppendWorldTriangles(vertices, indices);
    ASSERT_GT(indices.size(), 3u);
    ASSERT_EQ(indices.size() % 3, 0u);
    const Bounds b = c.bounds();
    Bounds grown = b;
    // A thousandth of slack for rounding in points that lie exactly on the bounds.
    grown.Expand(1e-3f);
    const Vector3 centre = b.center;
    // Starts at 3 to skip the triangle that was put there beforehand.
    for (size_t i = 3; i < indices.size(); i += 3) {
        ASSERT_GE(indices[i], 1);
        const Vector3 a = vertices[size_t(indices[i])], p = vertices[size_t(indices[i + 1])],
                      q = vertices[size_t(indices[i + 2])];
        EXPECT_TRUE(grown.Contains(a) && grown.Contains(p) && grown.Contains(q))
            << "triangle " << i / 3;
        const Vector3 n = Cross(p - a, q - a);
        const Vector3 middle = (a + p + q) / 3.0f;
        // The cross product points to the side from which the corners run counter-clockwise in a
        // right-handed view. The centre of the bounds lies inside these convex shapes, so a
        // positive product means outwards. A triangle without area gives 0 and fails too.
        EXPECT_GT(Dot(n, middle - centre), 0.0f) << "triangle " << i / 3 << " faces inwards";
    }
}

TEST_P(ColliderShapeTest, ClosestPointIsThePointInsideAndTheSurfaceOutside) {
    Collider& c = Make();
    const ShapeCase& k = GetParam();
    const Vector3 in = c.ClosestPoint(k.inside);
    // A point inside is its own closest point; it is not pushed out to the surface.
    EXPECT_NEAR(Distance(in, k.inside), 0.0f, 1e-4f);
    const Vector3 out = c.ClosestPoint(k.outside);
    EXPECT_NEAR(out.x, k.nearest.x, 1e-3f);
    EXPECT_NEAR(out.y, k.nearest.y, 1e-3f);
    EXPECT_NEAR(out.z, k.nearest.z, 1e-3f);
}

using ColliderTest = PhysicsFixture;

// After the pose above, local x (scaled twice) runs along world -z, local z along world +x.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ColliderShapeTest,
    ::testing::Values(ShapeCase{"Box",
                                [](GameObject& go) -> Collider& {
                                    auto& b = go.AddComponent<BoxCollider>();
                                    // The box spans x 8.5 to 11.5, y 1 to 3 and z -4 to -2. The
                                    // inside point lies 0.1 from three faces, so swapping or
                                    // forgetting the scale on an axis would leave it outside.
                                    b.set_size(Vector3(1.0f, 2.0f,
                                                       3.0f));  // world: 1.5 along x, 2 along z
                                    return b;
                                },
                                Vector3(11.4f, 2.9f, -3.9f), Vector3(15.0f, 2.5f, -3.0f),
                                Vector3(11.5f, 2.5f, -3.0f)},
                      ShapeCase{"Sphere",
                                [](GameObject& go) -> Collider& {
                                    auto& s = go.AddComponent<SphereCollider>();
                                    // The centre lands at (10, 3, -3). A sphere stays round under
                                    // uneven scale and takes the largest factor, so the radius
                                    // becomes 1 and the top is at y = 4.
                                    s.set_center(Vector3(0.0f, 1.0f, 0.0f));
                                    return s;  // radius 0.5 scaled by 2
                                },
                                Vector3(10.9f, 3.0f, -3.0f), Vector3(10.0f, 8.0f, -3.0f),
                                Vector3(10.0f, 4.0f, -3.0f)},
                      ShapeCase{"Capsule",
                                [](GameObject& go) -> Collider& {
                                    auto& cap = go.AddComponent<CapsuleCollider>();
                                    cap.set_direction(2);  // along local z: world x
                                    // The length follows the scale of its own axis, which is 1,
                                    // while the radius follows the doubled x. The capsule
                                    // therefore spans x 8 to 12, and above x = 11, where the
                                    // segment ends, its surface is at y = 3.
                                    cap.set_height(
                                        4.0f);  // radius 0.5 * 2 = 1, segment half length 1
                                    return cap;
                                },
                                Vector3(11.9f, 2.0f, -3.0f), Vector3(11.0f, 6.0f, -3.0f),
                                Vector3(11.0f, 3.0f, -3.0f)}),
    [](const ::testing::TestParamInfo<ShapeCase>& p) { return std::string(p.param.name); });

TEST_F(ColliderTest, MeshTrianglesKeepTheirWindingAndMoveWithTheTransform) {
    GameObject& go = world().CreateGameObject("Ramp");
    auto& mesh = go.AddComponent<MeshCollider>();
    // In this order the cross product of the two edges is (0, 1, 0), so the triangle faces up.
    mesh.SetTriangles({Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(1, 0, 0)}, {0, 1, 2});
    // Moved after the triangles were given, so the mesh must apply the transform when asked and
    // not when filled.
    go.transform().set_position(Vector3(0.0f, 3.0f, 0.0f));
    std::vector<Vector3> v;
    std::vector<int> idx;
    mesh.AppendWorldTriangles(v, idx);
    ASSERT_EQ(idx.size(), 3u);
    EXPECT_FLOAT_EQ(v[0].y, 3.0f);
    EXPECT_GT(Cross(v[size_t(idx[1])] - v[size_t(idx[0])], v[size_t(idx[2])] - v[size_t(idx[0])]).y,
              0.0f);
    // The point is above the inside of the triangle, as 0.2 + 0.2 is less than 1, so the nearest
    // point is straight below it.
    EXPECT_NEAR(mesh.ClosestPoint(Vector3(0.2f, 5.0f, 0.2f)).y, 3.0f, 1e-5f);
}

TEST_F(ColliderTest, BadMeshDataIsRefusedWithAnError) {
    GameObject& go = world().CreateGameObject("Mesh");
    auto& mesh = go.AddComponent<MeshCollider>();
    // With one vertex the only valid index is 0, so the last one is out of range.
    mesh.SetTriangles({Vector3(0.0f)}, {0, 0, 1});
    EXPECT_TRUE(logged(LogType::Error, "outside the 1 vertices"));
    mesh.SetTriangles({Vector3(0.0f), Vector3(1.0f)}, {0, 1});
    EXPECT_TRUE(logged(LogType::Error, "whole number of triangles"));
    // Neither call leaves anything behind: bad data is refused as a whole.
    EXPECT_EQ(mesh.triangleCount(), 0);
}

TEST_F(ColliderTest, SettersRefuseValuesThatAreNotNumbers) {
    // Any ordered comparison with NaN is false, so a setter that only rejects values below some
    // limit would let it in.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        std::function<bool(GameObject&)>
            changeKeepsOld;  // sets a bad value; whether the old stayed
    };
    const Case cases[] = {
        {"box centre",
         [&](GameObject& go) {
             auto& b = go.AddComponent<BoxCollider>();
             b.set_center(Vector3(0.0f, nan, 0.0f));
             // The old value is the component's default in each of these rows, so a changed
             // default has to be changed here too.
             return b.center() == Vec3::zero;
         }},
        {"box size",
         [&](GameObject& go) {
             auto& b = go.AddComponent<BoxCollider>();
             b.set_size(Vector3(inf, 1.0f, 1.0f));
             return b.size() == Vec3::one;
         }},
        {"sphere radius",
         [&](GameObject& go) {
             auto& sph = go.AddComponent<SphereCollider>();
             sph.set_radius(nan);
             return sph.radius() == 0.5f;
         }},
        {"capsule height",
         [&](GameObject& go) {
             auto& cap = go.AddComponent<CapsuleCollider>();
             cap.set_height(nan);
             return cap.height() == 2.0f;
         }},
        {"controller slope limit",
         [&](GameObject& go) {
             auto& cc = go.AddComponent<CharacterController>();
             cc.set_slopeLimit(nan);
             return cc.slopeLimit() == 45.0f;
         }},
        {"controller skin width",
         [&](GameObject& go) {
             auto& cc = go.AddComponent<CharacterController>();
             cc.set_skinWidth(inf);
             return cc.skinWidth() == 0.08f;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row must log its own error; one left over from the row before would satisfy the
        // check.
        Log::ClearCapture();
        EXPECT_TRUE(c.changeKeepsOld(world().CreateGameObject(c.what)));
        EXPECT_TRUE(logged(LogType::Error, "must be a finite number"));
    }
}

TEST_F(ColliderTest, StaticGeometryMeansNoBodyOrAKinematicOne) {
    GameObject& wall = Box("Wall", Vector3(0.0f));
    GameObject& crate = Box("Crate", Vector3(5.0f));
    auto& rb = Dynamic(crate);
    GameObject& player = world().CreateGameObject("Player");
    auto& cc = player.AddComponent<CharacterController>();
    EXPECT_TRUE(wall.GetComponent<Collider>()->IsStaticGeometry());
    EXPECT_FALSE(crate.GetComponent<Collider>()->IsStaticGeometry());
    // The same collider gives a different answer once its body turns kinematic, so the answer
    // cannot be fixed when the collider is made.
    rb.set_isKinematic(true);
    EXPECT_TRUE(crate.GetComponent<Collider>()->IsStaticGeometry());
    // A controller has no Rigidbody here either, but it moves by itself and so does not count as
    // static.
    EXPECT_FALSE(cc.IsStaticGeometry());
}

}  // namespace
}  // namespace nba::testing
