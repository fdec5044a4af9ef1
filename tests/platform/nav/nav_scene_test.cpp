// Scenes: the mesh is baked from static colliders as a scene loads, per-scene settings apply,
// and loading the same scene again reuses the baked mesh.
#include <gtest/gtest.h>

#include "nav_world.h"
#include "platform/nav/nav_mesh_settings.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"

namespace {

using namespace engine;
using nav_test::NavWorld;

// Builds scenes from box colliders, loads them through the world's scene list and checks the mesh
// and agents each load leaves behind. A scene is registered under an index with a build function,
// then Load requests it and steps one frame before anything is checked. Agents are found by the
// name "Walker", so a scene must create one before a test calls Walker(). Box sizes here are full
// sizes, while the raw-triangle maps use half extents.
BoxCollider& AddBox(World& world, const char* name, const Vector3& center, const Vector3& size) {
    GameObject& go = world.CreateGameObject(name);
    go.transform().set_position(center);
    auto& box = go.AddComponent<BoxCollider>();
    box.set_size(size);
    return box;
}

// The floor and the wall of the raw-triangle maps, as colliders, with a walker in front of it.
void BuildArena(World& world) {
    // The floor's top is at y = 0, and the wall covers |x| < 0.5 and |z| < 6, the same as the
    // constants in nav_test_maps.h. InsideWall depends on that match, so change both together.
    AddBox(world, "Floor", {0, -0.25f, 0}, {20, 0.5f, 20});
    AddBox(world, "Wall", {0, 1.5f, 0}, {1, 3, 12});
    GameObject& walker = world.CreateGameObject("Walker");
    walker.transform().set_position({-5, 0, 0});
    walker.AddComponent<NavMeshAgent>();
}

class NavScene : public NavWorld {
protected:
    // Looked up on each call because loading a scene builds a new walker; a reference kept from
    // before the load is only good if the object was told to survive it.
    NavMeshAgent& Walker() { return *GameObject::Find("Walker")->GetComponent<NavMeshAgent>(); }

    // The build function is kept and run again at each load of that index, so whatever it captures
    // by reference must still be alive then.
    void Register(int index, const char* name, std::function<void(World&)> build) {
        world().scenes().Register(index, name, std::move(build));
    }
    void Load(int index) {
        world().scenes().LoadScene(index);
        step();
    }
};

TEST_F(NavScene, LoadingBakesCollidersAndAgentsWalkOnThem) {
    LoadScene(BuildArena, "Arena");
    EXPECT_TRUE(NavMesh::exists());
    // The empty scene loaded in SetUp adds nothing to this count, since a scene with no geometry
    // is not baked.
    EXPECT_EQ(NavMeshCache::stats().bakes, 1);
    NavMeshAgent& walker = Walker();
    ASSERT_TRUE(walker.isOnNavMesh());
    ASSERT_TRUE(walker.SetDestination({5, 0, 0}));
    // The condition runs after every step, so the wall check covers each frame of the walk and not
    // just its end.
    EXPECT_TRUE(RunUntil(20.0f, [&] {
        EXPECT_FALSE(nav_test::InsideWall(walker.transform().position(), 0.3f));
        return !walker.hasPath();
    }));
    // hasPath() also turns false if the path is lost, so the arrival has to be checked separately.
    EXPECT_LT(Flat(walker.transform().position(), {5, 0, 0}), 0.1f);
}

TEST_F(NavScene, LoadingTheSameSceneAgainReusesItsMesh) {
    Register(1, "Arena", BuildArena);
    Register(2, "Other", [](World& w) {
        AddBox(w, "Floor", {0, -0.25f, 0}, {30, 0.5f, 30});
        w.CreateGameObject("Walker").AddComponent<NavMeshAgent>();
    });
    Load(1);
    Load(2);
    EXPECT_EQ(NavMeshCache::stats().bakes, 2);
    Load(1);
    EXPECT_EQ(NavMeshCache::stats().bakes, 2);
    EXPECT_EQ(NavMeshCache::stats().memoryHits, 1);
    // The reused mesh is the arena's, and the new scene's agent stands on it.
    ASSERT_TRUE(Walker().isOnNavMesh());
    NavMeshHit hit;
    // Here (12, 12) lies on the 30 m floor, which reaches 15, but outside the 20 m one, which ends
    // at 10. A hit would mean the other scene's mesh was still in use.
    EXPECT_FALSE(NavMesh::SamplePosition({12, 0, 12}, hit, 1.0f));  // the other floor's area
    ASSERT_TRUE(Walker().SetDestination({5, 0, 0}));
    EXPECT_TRUE(RunUntil(20.0f, [&] { return !Walker().hasPath(); }));
    EXPECT_LT(Flat(Walker().transform().position(), {5, 0, 0}), 0.1f);
}

TEST_F(NavScene, OnlyStaticSolidCollidersOnWalkableLayersAreBaked) {
    struct Case {
        const char* name;
        // Applied to the floor while the scene is being built, so the bake already sees the
        // changed collider.
        std::function<void(BoxCollider&)> change;
        int layerMask;
        bool baked;
    };
    // Bit n of the mask stands for layer n. Objects start on layer 0, as the plain static floor
    // shows, and the mask with layer 5 added is 1 | 32 = 33.
    const int walkable = 1 << 0;
    const Case cases[] = {
        {"static floor", [](BoxCollider&) {}, walkable, true},
        {"kinematic body",
         [](BoxCollider& c) { c.gameObject().AddComponent<Rigidbody>().set_isKinematic(true); },
         walkable, true},
        {"dynamic body",
         [](BoxCollider& c) {
             auto& body = c.gameObject().AddComponent<Rigidbody>();
             // Without gravity the floor stays where it is, so being dynamic is the only reason
             // left for leaving it out.
             body.set_useGravity(false);
         },
         walkable, false},
        {"trigger", [](BoxCollider& c) { c.set_isTrigger(true); }, walkable, false},
        {"disabled collider", [](BoxCollider& c) { c.set_enabled(false); }, walkable, false},
        {"inactive object", [](BoxCollider& c) { c.gameObject().SetActive(false); }, walkable,
         false},
        {"layer outside the mask", [](BoxCollider& c) { c.gameObject().set_layer(5); }, walkable,
         false},
        {"layer inside the mask", [](BoxCollider& c) { c.gameObject().set_layer(5); },
         walkable | (1 << 5), true},
        {"an agent's own body", [](BoxCollider& c) { c.gameObject().AddComponent<NavMeshAgent>(); },
         walkable, false},
    };
    int index = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The capture by reference holds because `cases` outlives every load in this test.
        Register(index, c.name, [&c](World& w) {
            GameObject& settings = w.CreateGameObject("Navigation");
            settings.AddComponent<NavMeshSettings>().settings.layerMask = c.layerMask;
            c.change(AddBox(w, "Floor", {0, -0.25f, 0}, {20, 0.5f, 20}));
            w.CreateGameObject("Walker").AddComponent<NavMeshAgent>();
        });
        Load(index++);
        // The floor is the only collider, so leaving it out must leave no mesh at all. The
        // previous case's mesh must go too: "dynamic body" runs right after a case that baked.
        EXPECT_EQ(NavMesh::exists(), c.baked);
        EXPECT_EQ(Walker().isOnNavMesh(), c.baked);
        if (!c.baked) {
            EXPECT_EQ(Walker().pathStatus(), NavMeshPathStatus::PathInvalid);
        }
    }
}

TEST_F(NavScene, BakeSettingsComeFromTheSceneOrItsName) {
    // The mesh's edge sits an agent radius (rounded up to whole cells) inside the floor's edge.
    auto edge = [] {
        // From x = 15 the nearest mesh point is on the +x edge, so its x gives the inset directly.
        // Finding nothing gives 0, which fails the checks below.
        NavMeshHit hit;
        return NavMesh::SamplePosition({15, 0, 0}, hit, 10.0f) ? hit.position.x : 0.0f;
    };
    auto floorOnly = [](World& w) { AddBox(w, "Floor", {0, -0.25f, 0}, {20, 0.5f, 20}); };
    NavMeshBuildSettings wide;
    wide.agentRadius = 2.0f;
    NavMesh::SetSceneSettings("Wide", wide);
    Register(1, "Narrow", floorOnly);
    Register(2, "Wide", floorOnly);
    // A component in the scene wins over the settings registered under its name.
    Register(3, "Wide", [&](World& w) {
        floorOnly(w);
        w.CreateGameObject("Navigation").AddComponent<NavMeshSettings>().settings.agentRadius =
            1.0f;
    });
    Load(1);
    EXPECT_NEAR(edge(), 9.2f, 0.15f);
    Load(2);
    // A floor ending at x = 10 less a radius of 2 gives 8, and rounding up to whole cells moves
    // the edge a little further in, to about 7.8. The 1 m radius below gives 9, and so about 8.8.
    EXPECT_NEAR(edge(), 7.8f, 0.25f);
    Load(3);
    EXPECT_NEAR(edge(), 8.8f, 0.25f);
    // No scene called "Bad" is ever loaded, so the error must come from registering the settings,
    // not from a later bake.
    NavMesh::SetSceneSettings("Bad", [] {
        NavMeshBuildSettings s;
        s.cellSize = -1.0f;
        return s;
    }());
    EXPECT_TRUE(logged(LogType::Error, "cell size"));
}

TEST_F(NavScene, SceneWithoutWalkableGroundHasNoMesh) {
    // Unlike an empty scene, this one has triangles to bake; it is the result that comes out
    // empty.
    LoadScene([](World& w) {
        // Its top is too small to stand on once kept an agent radius from the edges.
        AddBox(w, "Pillar", {0, 5, 0}, {1, 10, 1});
        GameObject& agent = w.CreateGameObject("Walker");
        agent.transform().set_position({3, 0, 0});
        agent.AddComponent<NavMeshAgent>();
    });
    step();
    EXPECT_FALSE(Walker().isOnNavMesh());
    EXPECT_EQ(Walker().pathStatus(), NavMeshPathStatus::PathInvalid);
    EXPECT_FALSE(Walker().SetDestination({5, 0, 5}));
}

TEST_F(NavScene, AgentKeptAcrossLoadsJoinsTheNextScenesMesh) {
    Register(1, "Arena", BuildArena);
    Register(2, "Far", [](World& w) { AddBox(w, "Floor", {100, -0.25f, 0}, {20, 0.5f, 20}); });
    Load(1);
    NavMeshAgent& walker = Walker();
    // Must come before the second load, which would otherwise destroy the walker with its scene
    // and leave the reference dangling.
    DontDestroyOnLoad(walker.gameObject());
    Load(2);
    EXPECT_FALSE(walker.isOnNavMesh());  // still standing where the arena was
    walker.transform().set_position({100, 0, 0});
    // The walker is only moved; the next step alone puts it on the mesh, with no call to the
    // agent.
    step();
    EXPECT_TRUE(walker.isOnNavMesh());
}

}  // namespace
