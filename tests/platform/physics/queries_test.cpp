// Scene queries: rays (distance, masks, triggers, meshes), sweeps and sphere overlaps.
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>

#include "physics_fixture.h"

namespace nba::testing {
namespace {

using namespace engine;
using ::testing::UnorderedElementsAre;

using QueriesTest = PhysicsFixture;

// Copies out the names in the order the query gave them. The sphere tests compare the result with
// UnorderedElementsAre, so they lay down which colliders are found but not in what order.
std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> out;
    for (Collider* c : colliders) out.push_back(c->name());
    return out;
}

// One ray length and whether it should reach the target; the name becomes the suffix of the
// generated test.
struct RayCase {
    const char* name;
    float maxDistance;
    bool hits;
};

class RayDistanceTest : public PhysicsFixture, public ::testing::WithParamInterface<RayCase> {};

// A unit box centred 10 along z: its near face is 9.5 from the origin.
TEST_P(RayDistanceTest, HitsOnlyWithinTheDistance) {
    Box("Target", Vector3(0.0f, 0.0f, 10.0f));
    // The hit's fields are read only in the cases that expect a hit, so nothing is laid down here
    // about what a miss leaves in them.
    RaycastHit hit;
    EXPECT_EQ(Physics::Raycast(Vec3::zero, Vec3::forward, hit, GetParam().maxDistance),
              GetParam().hits);
    if (GetParam().hits) {
        EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
        EXPECT_NEAR(hit.point.z, 9.5f, 1e-3f);
        // The normal points out of the face that was struck, back towards the ray: the ray runs
        // along +z, so the normal is -z.
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
        EXPECT_EQ(hit.collider->name(), "Target");
        EXPECT_EQ(hit.transform, &hit.collider->transform());
        // The box was never given a Rigidbody, so the hit has a collider and a transform but no
        // body.
        EXPECT_EQ(hit.rigidbody, nullptr);
    }
}

// The two finite lengths bracket the face at 9.5: 9.4 ends 0.1 short of it and 9.6 goes 0.1 past.
// The lambda builds the test names, which must differ within the suite and be made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Distances, RayDistanceTest,
    ::testing::Values(RayCase{"Short", 9.4f, false}, RayCase{"Reaching", 9.6f, true},
                      RayCase{"Infinite", Physics::kInfinity, true}, RayCase{"Zero", 0.0f, false}),
    [](const ::testing::TestParamInfo<RayCase>& p) { return std::string(p.param.name); });

// Three boxes stand in line on different layers, so the name of the first one hit shows which
// layers the mask let through.
TEST_F(QueriesTest, LayerMaskSkipsLayersAndHitsWhatIsBehind) {
    Box("Near", Vector3(0.0f, 0.0f, 5.0f)).set_layer(8);
    Box("Far", Vector3(0.0f, 0.0f, 10.0f));
    Box("Unseen", Vector3(0.0f, 0.0f, 15.0f)).set_layer(Physics::kIgnoreRaycastLayer);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3::zero, Vec3::forward, hit));
    EXPECT_EQ(hit.collider->name(), "Near");
    // ~(1 << 8) sets every bit but the eighth layer's, so the ray passes through Near and goes on
    // to Far instead of stopping as a miss.
    ASSERT_TRUE(Physics::Raycast(Vec3::zero, Vec3::forward, hit, 100.0f, ~(1 << 8)));
    EXPECT_EQ(hit.collider->name(), "Far");
    // None of the boxes is put on layer 9, so a mask with that bit alone leaves nothing to hit.
    EXPECT_FALSE(Physics::Raycast(Vec3::zero, Vec3::forward, hit, 100.0f, 1 << 9));
    // The default mask leaves out the ignore-raycast layer; an explicit one does not.
    EXPECT_FALSE(Physics::Raycast(Vector3(0.0f, 0.0f, 12.0f), Vec3::forward, hit));
    // From z = 12 the first two boxes are behind the origin and Unseen is the only one ahead, its
    // near face 2.5 away at 14.5. The mask is thus all that differs between this hit and the miss
    // before it.
    EXPECT_TRUE(Physics::Raycast(Vector3(0.0f, 0.0f, 12.0f), Vec3::forward, hit, 100.0f,
                                 Physics::kAllLayers));
}

// A trigger setting for the whole of Physics paired with the mode passed to a single call. The
// mode decides unless it is UseGlobal, and only then does the global flag count.
struct TriggerCase {
    const char* name;
    bool global;
    QueryTriggerInteraction mode;
    bool hitsTrigger;
};

class RayTriggerTest : public PhysicsFixture, public ::testing::WithParamInterface<TriggerCase> {};

// The trigger stands in front of a solid wall, so the ray hits something in every case and the
// name of the collider tells whether the trigger stopped it or was passed through.
TEST_P(RayTriggerTest, TriggersAreHitAsAsked) {
    Trigger("Zone", Vector3(0.0f, 0.0f, 5.0f), Vector3(2.0f));
    Box("Wall", Vector3(0.0f, 0.0f, 10.0f));
    Physics::set_queriesHitTriggers(GetParam().global);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3::zero, Vec3::forward, hit, 100.0f, Physics::kAllLayers,
                                 GetParam().mode));
    EXPECT_EQ(hit.collider->name(), GetParam().hitsTrigger ? "Zone" : "Wall");
    // The small sphere sits at the zone's centre and reaches 0.1, far from the wall's near face at
    // 9.5, so the zone alone can make the check true. Overlap checks must follow the same mode as
    // rays.
    EXPECT_EQ(
        Physics::CheckSphere(Vector3(0.0f, 0.0f, 5.0f), 0.1f, Physics::kAllLayers, GetParam().mode),
        GetParam().hitsTrigger);
}

// Ignore is run with the global flag on and Collide with it off. In both the flag asks for the
// opposite of the mode, so a query that looked at the flag would fail.
INSTANTIATE_TEST_SUITE_P(
    Modes, RayTriggerTest,
    ::testing::Values(TriggerCase{"GlobalOn", true, QueryTriggerInteraction::UseGlobal, true},
                      TriggerCase{"GlobalOff", false, QueryTriggerInteraction::UseGlobal, false},
                      TriggerCase{"Ignore", true, QueryTriggerInteraction::Ignore, false},
                      TriggerCase{"Collide", false, QueryTriggerInteraction::Collide, true}),
    [](const ::testing::TestParamInfo<TriggerCase>& p) { return std::string(p.param.name); });

// Bad arguments make a query return a miss or an empty list and log an error, so callers need no
// handling beyond that for a miss. The target lies in the path of the rays, so a miss can't be put
// down to an empty scene.
TEST_F(QueriesTest, BadRaysAreLoggedAndHitNothing) {
    Box("Target", Vector3(0.0f));
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Vector3(0.0f, 0.0f, -5.0f), Vec3::zero, hit));
    EXPECT_TRUE(logged(LogType::Error, "direction is zero"));
    // Drops the first error, so that the next check has to be met by a message from the negative
    // distance.
    Log::ClearCapture();
    EXPECT_FALSE(Physics::Raycast(Vector3(0.0f, 0.0f, -5.0f), Vec3::forward, hit, -1.0f));
    EXPECT_TRUE(logged(LogType::Error, "maxDistance"));
    // NaN is neither zero nor a usable direction, so it needs its own check; the list form answers
    // with an empty vector.
    EXPECT_TRUE(Physics::RaycastAll(Vector3(0.0f, 0.0f, -5.0f), Vector3(NAN, 0.0f, 0.0f)).empty());
    EXPECT_FALSE(Physics::SphereCast(Vector3(0.0f, 0.0f, -5.0f), 0.0f, Vec3::forward, hit));
    EXPECT_TRUE(logged(LogType::Error, "radius must be positive"));
}

TEST_F(QueriesTest, RaycastAllReturnsEachColliderOnceNearestFirst) {
    // The boxes are made in the order 12, 4, 8, so neither creation order nor its reverse would
    // pass for nearest first.
    for (float z : {12.0f, 4.0f, 8.0f}) Box("Box" + std::to_string(int(z)), Vector3(0.0f, 0.0f, z));
    Box("Aside", Vector3(3.0f, 0.0f, 6.0f));
    // With a limit of 10 the near faces at 3.5 and 7.5 are in reach and the one at 11.5 is not.
    // Aside spans x from 2.5 to 3.5 and never meets a ray along the z axis.
    const std::vector<RaycastHit> hits = Physics::RaycastAll(Vec3::zero, Vec3::forward, 10.0f);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider->name(), "Box4");
    EXPECT_NEAR(hits[0].distance, 3.5f, 1e-3f);
    EXPECT_EQ(hits[1].collider->name(), "Box8");
    // Without a distance the limit falls away and the box at 12 is found as well, while Aside
    // stays out.
    EXPECT_EQ(Physics::RaycastAll(Ray(Vec3::zero, Vec3::forward)).size(), 3u);
}

TEST_F(QueriesTest, RaysSeeTransformsMovedThisFrameAndStartingInsideMisses) {
    GameObject& box = Box("Mover", Vector3(0.0f, 0.0f, 5.0f));
    EXPECT_TRUE(Physics::Raycast(Vec3::zero, Vec3::forward, 10.0f));
    // No step or SyncTransforms comes between this move and the next query: the query itself has
    // to take account of the changed transform.
    box.transform().set_position(Vector3(50.0f, 0.0f, 0.0f));
    EXPECT_FALSE(Physics::Raycast(Vec3::zero, Vec3::forward, 10.0f));
    // The ray starts at the box's centre and is 0.4 long, so it ends before the face at 0.5. A
    // collider that holds the start of the ray is not reported as a hit.
    EXPECT_FALSE(Physics::Raycast(Vector3(50.0f, 0.0f, 0.0f), Vec3::forward, 0.4f))
        << "from inside";
    box.transform().set_localScale(Vector3(1.0f, 1.0f, 4.0f));  // now reaches 2 either side
    RaycastHit hit;
    // The box is now 4 long in z about z = 0, so its near face has moved from -0.5 to -2. The new
    // scale has to reach the shape just as the position did.
    ASSERT_TRUE(Physics::Raycast(Vector3(50.0f, 0.0f, -10.0f), Vec3::forward, hit));
    EXPECT_NEAR(hit.point.z, -2.0f, 1e-3f);
}

// However a collider comes to be somewhere else (moved itself, carried by a parent, put under
// another parent, or by a parent's scale), the next query finds it there and not where it was.
TEST_F(QueriesTest, QueriesFindCollidersWhereverTheirTransformsPutThem) {
    // One way of moving the target. With onBody set, the target carries a kinematic Rigidbody, so
    // its shape belongs to a body that must follow the parent too.
    struct Case {
        const char* name;
        bool onBody;
        std::function<void(GameObject& target, GameObject& holder)> move;
    };
    // Each move must take the target from x = 1 to x = 10, since the rays below are fixed there:
    // 10 set outright, holder at 9 plus the offset of 1, or the offset of 1 scaled by 10. A new
    // case has to end at the same place.
    const Case cases[] = {
        {"moved itself", false,
         [](GameObject& t, GameObject&) { t.transform().set_position(Vector3(10, 0, 0)); }},
        {"parent moved", false,
         [](GameObject&, GameObject& h) { h.transform().set_position(Vector3(9, 0, 0)); }},
        {"body's parent moved", true,
         [](GameObject&, GameObject& h) { h.transform().set_position(Vector3(9, 0, 0)); }},
        {"put under a moved parent", false,
         [](GameObject& t, GameObject& h) {
             t.transform().SetParent(nullptr);
             h.transform().set_position(Vector3(9, 0, 0));
             // Passing false keeps the local position instead of the world one: the local (1, 0,
             // 0) under a holder at x = 9 gives 10. Keeping the world position would leave the
             // target at 1.
             t.transform().SetParent(&h.transform(), false);
         }},
        {"parent scaled", false,
         [](GameObject&, GameObject& h) { h.transform().set_localScale(Vector3(10, 1, 1)); }},
    };
    for (const Case& c : cases) {
        // Adds the case's name to any failure below, as the cases share one test body and one set
        // of lines.
        SCOPED_TRACE(c.name);
        // The target sits one metre along x from its holder, which starts at the origin.
        GameObject& holder = world().CreateGameObject("Holder");
        GameObject& target = Box("Target", Vector3(1, 0, 0), Vector3(0.5f));
        target.transform().SetParent(&holder.transform());
        if (c.onBody) Dynamic(target).set_isKinematic(true);
        const Vector3 above(10, 5, 0), aboveOld(1, 5, 0);
        // Both rays are tried before the move as well, which proves that the target began at the
        // old place and that nothing was at the new one.
        ASSERT_TRUE(Physics::Raycast(aboveOld, Vec3::down, 10.0f));
        EXPECT_FALSE(Physics::Raycast(above, Vec3::down, 10.0f));
        c.move(target, holder);
        EXPECT_TRUE(Physics::Raycast(above, Vec3::down, 10.0f));
        EXPECT_FALSE(Physics::Raycast(aboveOld, Vec3::down, 10.0f));
        // Takes the holder and the target under it away at once. A target left at x = 10 would
        // make the next case fail its check that the new place is empty.
        DestroyImmediate(&holder);
    }
}

TEST_F(QueriesTest, HitOnABodyPartNamesThePartAndItsBody) {
    GameObject& robot = world().CreateGameObject("Robot");
    robot.transform().set_position(Vector3(0.0f, 0.0f, 10.0f));
    GameObject& head = Ball("Head", Vector3(0.0f, 2.0f, 10.0f));
    head.transform().SetParent(&robot.transform());
    GameObject& torso = Box("Torso", Vector3(0.0f, 0.0f, 10.0f));
    torso.transform().SetParent(&robot.transform());
    // The body goes on the parent, which has no collider of its own; the shapes of the two
    // children become its parts.
    auto& rb = Dynamic(robot);
    rb.set_isKinematic(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0.0f, 2.0f, 0.0f), Vec3::forward, hit));
    EXPECT_EQ(hit.collider->name(), "Head");
    // The hit names the child's collider but the parent's body, so code that pushes what it hit
    // gets the body that can move.
    EXPECT_EQ(hit.rigidbody, &rb);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast(Vector3(0.0f, 0.0f, 0.0f), Vec3::forward, hit));
    EXPECT_EQ(hit.collider->name(), "Torso");
    // Each part keeps its own layer.
    head.set_layer(8);
    // The ray at y = 2 passes above the torso, whose top is at 0.5. With the head masked out
    // nothing is left, which would not hold if the parts shared the layer of their body.
    EXPECT_FALSE(
        Physics::Raycast(Vector3(0.0f, 2.0f, 0.0f), Vec3::forward, hit, 100.0f, ~(1 << 8)));
}

TEST_F(QueriesTest, MeshIsHitFromItsFrontOnlyWithTheTriangle) {
    GameObject& ground = world().CreateGameObject("Ground");
    auto& mesh = ground.AddComponent<MeshCollider>();
    // Two triangles of a 10 x 10 square at y = 1, facing up.
    mesh.SetTriangles({Vector3(-5, 1, -5), Vector3(-5, 1, 5), Vector3(5, 1, 5), Vector3(5, 1, -5)},
                      {0, 1, 2, 0, 2, 3});
    RaycastHit hit;
    // The square is split along the diagonal x = z. The point x = 2, z = -1 lies on the side of
    // corner 3, so the second triangle is struck and the index is 1.
    ASSERT_TRUE(Physics::Raycast(Vector3(2.0f, 10.0f, -1.0f), Vec3::down, hit));
    EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    EXPECT_EQ(hit.triangleIndex, 1);
    EXPECT_FALSE(Physics::Raycast(Vector3(2.0f, -10.0f, -1.0f), Vec3::up, hit))
        << "the back of a triangle";
    // Doubles both the square's reach, from 5 to 10, and its height, from 1 to 2. The next ray
    // comes down at x = 8, outside the unscaled square, so a hit there needs the scaled mesh.
    ground.transform().set_localScale(Vector3(2.0f));
    ASSERT_TRUE(Physics::Raycast(Vector3(8.0f, 10.0f, 0.0f), Vec3::down, hit));
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);
}

TEST_F(QueriesTest, SphereChecksFindExactlyTheCollidersWithinTheRadius) {
    // Around the origin with radius 3: the nearest surface point of each decides.
    Ball("Inside", Vector3(1.0f, 0.0f, 0.0f));
    Ball("Touching", Vector3(0.0f, 3.4f, 0.0f));  // surface at 2.9
    Ball("Outside", Vector3(0.0f, 0.0f, -3.6f));  // surface at 3.1
    Box("Corner", Vector3(2.2f, 2.2f, 0.0f));     // nearest corner at 1.7 x sqrt 2 = 2.40
    Box("FarCorner", Vector3(2.7f, 2.7f, 0.0f));  // nearest corner at 2.2 x sqrt 2 = 3.11
    // Its top face is at -2.3, well inside the radius; the layer alone can keep it out.
    Box("Hidden", Vector3(0.0f, -2.8f, 0.0f)).set_layer(8);
    Trigger("Zone", Vector3(-2.0f, 0.0f, 0.0f), Vector3(1.0f));
    // With no mask or mode given, the overlap takes in layer 8 and the trigger too.
    EXPECT_THAT(Names(Physics::OverlapSphere(Vec3::zero, 3.0f)),
                UnorderedElementsAre("Inside", "Touching", "Corner", "Hidden", "Zone"));
    // Two filters at once: the mask drops Hidden and Ignore drops Zone, leaving the solid
    // colliders on other layers.
    EXPECT_THAT(
        Names(Physics::OverlapSphere(Vec3::zero, 3.0f, ~(1 << 8), QueryTriggerInteraction::Ignore)),
        UnorderedElementsAre("Inside", "Touching", "Corner"));
    // This tiny sphere lies wholly inside the ball and touches no part of its surface, yet it
    // counts as overlapping.
    EXPECT_TRUE(Physics::CheckSphere(Vector3(0.0f, 0.0f, -3.6f), 0.01f));
    // The sphere reaches up to z = -4.6 and the ball ends at -4.1, so a gap of 0.5 remains.
    EXPECT_FALSE(Physics::CheckSphere(Vector3(0.0f, 0.0f, -5.0f), 0.4f));
    // A sphere deep inside a large box overlaps it.
    Box("Hall", Vector3(100.0f, 0.0f, 0.0f), Vector3(40.0f));
    EXPECT_THAT(Names(Physics::OverlapSphere(Vector3(100.0f, 0.0f, 0.0f), 1.0f)),
                UnorderedElementsAre("Hall"));
}

TEST_F(QueriesTest, OverlapFindsEachPartOfABody) {
    GameObject& robot = world().CreateGameObject("Robot");
    for (float x : {-1.0f, 1.0f}) {
        GameObject& part = Ball(x < 0 ? "Left" : "Right", Vector3(x, 0.0f, 0.0f), 0.4f);
        part.transform().SetParent(&robot.transform());
    }
    Dynamic(robot).set_useGravity(false);
    // Left spans x from -1.4 to -0.6 and this sphere reaches to -1.3, so it touches that part and
    // stays far from Right.
    EXPECT_THAT(Names(Physics::OverlapSphere(Vector3(-1.5f, 0.0f, 0.0f), 0.2f)),
                UnorderedElementsAre("Left"));
    // A reach of 0.7 passes the inner surfaces at 0.6 on both sides. The result lists colliders
    // and not bodies, so the one robot appears as two entries.
    EXPECT_THAT(Names(Physics::OverlapSphere(Vec3::zero, 0.7f)),
                UnorderedElementsAre("Left", "Right"));
}

TEST_F(QueriesTest, SphereCastFindsWhatARayWouldSlipPast) {
    // The post spans x from 0.6 to 0.8: a ray along x = 0 passes beside it, while a sphere of
    // radius 0.75 overlaps it by 0.15.
    Box("Post", Vector3(0.7f, 0.0f, 10.0f), Vector3(0.2f, 4.0f, 0.2f));
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Vec3::zero, Vec3::forward, hit));
    ASSERT_TRUE(Physics::SphereCast(Vec3::zero, 0.75f, Vec3::forward, hit));
    EXPECT_EQ(hit.collider->name(), "Post");
    // The distance is how far the sphere's centre travels, not how far away the contact is. The
    // post's edge is 0.6 to the side, so the sphere touches it when its centre is sqrt(0.75² -
    // 0.6²) = 0.45 short of z = 9.9, at about 9.45. The contact point itself is on the post, at
    // 9.9.
    EXPECT_GT(hit.distance, 9.0f);
    EXPECT_LT(hit.distance, 9.9f);
    EXPECT_NEAR(hit.point.z, 9.9f, 1e-2f);
}

TEST_F(QueriesTest, LinecastAndColliderRaycast) {
    GameObject& a = Box("A", Vector3(0.0f, 0.0f, 5.0f));
    Box("B", Vector3(0.0f, 0.0f, 10.0f));
    RaycastHit hit;
    // The segment ends at z = 4, half a metre before A's near face. A linecast stops at its end
    // point and does not run on as a ray would.
    EXPECT_FALSE(Physics::Linecast(Vec3::zero, Vector3(0.0f, 0.0f, 4.0f), hit));
    ASSERT_TRUE(Physics::Linecast(Vector3(0.0f, 0.0f, 20.0f), Vec3::zero, hit));
    EXPECT_EQ(hit.collider->name(), "B");
    // The collider's own Raycast tests that collider alone: B stands in the way and is passed
    // over. A's far face is at 5.5, so the distance from 20 is 14.5.
    ASSERT_TRUE(a.GetComponent<Collider>()->Raycast(Ray(Vector3(0.0f, 0.0f, 20.0f), Vec3::back),
                                                    hit, 100.0f));
    EXPECT_EQ(hit.collider->name(), "A");
    EXPECT_NEAR(hit.distance, 14.5f, 1e-3f);
}

}  // namespace
}  // namespace nba::testing
