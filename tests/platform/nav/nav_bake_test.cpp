// Baking: what becomes walkable, what is refused, and what the cache saves.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "nav_test_maps.h"
#include "platform/core/log.h"
#include "platform/nav/nav_mesh_builder.h"
#include "platform/nav/nav_mesh_cache.h"
#include "platform/nav/nav_mesh_instance.h"

namespace {

using namespace engine;
using nav_test::AddFloor;

// Bakes triangle maps built in code and checks the meshes, the log and the cache counters that
// result. Some tests call NavMeshBuilder::Bake directly, and the others go through
// NavMeshCache::GetOrBake, which adds reuse from memory and from disk. The cache, its disk folder
// and the log capture are static and shared by the tests, so SetUp resets them before each one.
// The exact counts of bakes and hits rely on that, because Clear is expected to zero the counters
// as well as drop the meshes.
class NavBake : public ::testing::Test {
protected:
    void SetUp() override {
        Log::ClearCapture();
        // Many tests here provoke errors on purpose. This level quiets the console only; the
        // capture still holds those errors for Log::Contains and Log::Count.
        Log::SetConsoleLevel(LogType::Exception);
        NavMeshCache::Clear();
        NavMeshCache::SetDiskFolder({});
    }
    void TearDown() override {
        // TearDown also runs when an ASSERT has ended the test early, so a temporary disk folder
        // does not stay set for later tests.
        NavMeshCache::SetDiskFolder({});
        Log::SetConsoleLevel(LogType::Warning);
    }
};

TEST_F(NavBake, FloorTopIsWalkableButAnUndersideIsNot) {
    NavMeshGeometry floor;
    AddFloor(floor);
    auto baked = NavMeshBuilder::Bake(floor, {});
    ASSERT_TRUE(baked);
    EXPECT_FALSE(baked->empty());
    EXPECT_GT(baked->polygonCount, 0);

    // A single face whose front points down: nothing can stand on it.
    NavMeshGeometry ceiling;
    // Winding decides the front. Here the edges (10, 0, 0) and (10, 0, 10) have a cross product of
    // (0, -100, 0), which points down; swapping the last two corners, as `up` does below, gives
    // (0, 100, 0).
    ceiling.AddTriangle({-5, 0, -5}, {5, 0, -5}, {5, 0, 5});
    ceiling.AddTriangle({-5, 0, -5}, {5, 0, 5}, {-5, 0, 5});
    auto none = NavMeshBuilder::Bake(ceiling, {});
    // Null and empty are different results: null is for refused input, while valid input with
    // nowhere to stand gives a mesh whose empty() is true, without an error.
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
    // The same face turned up is walkable.
    NavMeshGeometry up;
    up.AddTriangle({-5, 0, -5}, {5, 0, 5}, {5, 0, -5});
    up.AddTriangle({-5, 0, -5}, {-5, 0, 5}, {5, 0, 5});
    EXPECT_FALSE(NavMeshBuilder::Bake(up, {})->empty());
    EXPECT_EQ(Log::Count(LogType::Error), 0);
}

TEST_F(NavBake, SteepAndLowPlacesAreLeftOut) {
    NavMeshBuildSettings settings;
    // A 60-degree ramp only: steeper than the 45-degree limit.
    NavMeshGeometry ramp;
    const float rise = 10.0f * std::tan(60.0f * Mathf::Deg2Rad);
    // Both triangles are wound to face up, so only the slope can rule them out: the rise is about
    // 17.3 m over a run of 10 m.
    ramp.AddTriangle({0, 0, 0}, {0, rise, 10}, {10, 0, 0});
    ramp.AddTriangle({10, 0, 0}, {0, rise, 10}, {10, rise, 10});
    EXPECT_TRUE(NavMeshBuilder::Bake(ramp, settings)->empty());

    // A floor under a slab 1 m above it: too low for a 2 m agent, fine for a 0.5 m one.
    NavMeshGeometry crawl;
    AddFloor(crawl, Vector3(0.0f), 6.0f);
    // AddBox takes half extents, so the slab spans y = 1.0 to 1.5 and is 12 m wide, covering the 6
    // m floor with 3 m to spare on each side.
    crawl.AddBox(Vector3(0.0f, 1.25f, 0.0f), Vector3(6.0f, 0.25f, 6.0f));
    auto standsAtFloorHeight = [&](const NavMeshBuildSettings& s) {
        auto mesh = NavMeshInstance::Create(NavMeshBuilder::Bake(crawl, s));
        dtPolyRef ref = 0;
        Vector3 nearest;
        // The slab's own top at y = 1.5 is open, flat ground, so a mesh that is not empty would
        // prove nothing. The vertical reach of 0.3 keeps the search to the floor at y = 0.
        return mesh && mesh->FindNearest(Vector3(0.0f), Vector3(1.0f, 0.3f, 1.0f), ref, nearest);
    };
    EXPECT_FALSE(standsAtFloorHeight(settings));
    settings.agentHeight = 0.5f;
    EXPECT_TRUE(standsAtFloorHeight(settings));
}

// One refused input, with the piece of text its error message must contain.
struct BadInput {
    const char* name;
    NavMeshBuildSettings settings;
    NavMeshGeometry geometry;
    const char* logged;
};

// Starts from the default settings and applies one change, so a row differs in that field alone.
// The parameter is a plain function pointer, so the lambdas can't capture; that is why the "nan
// height" row makes its own NaN.
NavMeshBuildSettings With(void (*change)(NavMeshBuildSettings&)) {
    NavMeshBuildSettings s;
    change(s);
    return s;
}

NavMeshGeometry Floor() {
    NavMeshGeometry g;
    AddFloor(g);
    return g;
}

TEST_F(NavBake, BadInputIsRefusedWithAClearError) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    NavMeshGeometry outOfRange = Floor();
    // Index 7 names none of the three vertices appended with it. This map and the next two start
    // from a valid floor, so one bad triangle has to refuse the whole input.
    outOfRange.Append({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 2, 7});
    NavMeshGeometry notANumber = Floor();
    notANumber.AddTriangle({0, nan, 0}, {0, 0, 1}, {1, 0, 0});
    NavMeshGeometry partial = Floor();
    // Two indices leave the total one short of a multiple of three.
    partial.Append({{0, 0, 0}, {1, 0, 0}}, {0, 1});
    NavMeshGeometry huge;
    AddFloor(huge, Vector3(0.0f), 2000.0f);
    NavMeshGeometry vast;  // more cells than an int counts
    AddFloor(vast, Vector3(0.0f), 1.0e12f);

    const BadInput cases[] = {
        {"zero cell size", With([](auto& s) { s.cellSize = 0.0f; }), Floor(), "cell size"},
        {"negative radius", With([](auto& s) { s.agentRadius = -1.0f; }), Floor(), "agent radius"},
        {"vertical slope", With([](auto& s) { s.agentMaxSlope = 90.0f; }), Floor(), "max slope"},
        {"nan height",
         With([](auto& s) { s.agentHeight = std::numeric_limits<float>::quiet_NaN(); }), Floor(),
         "finite"},
        {"index out of range", {}, outOfRange, "out of range"},
        {"nan vertex", {}, notANumber, "not a finite number"},
        {"half a triangle", {}, partial, "whole triangles"},
        {"map too large for one tile", {}, huge, "larger cell size"},
        {"map too large to count its cells", {}, vast, "larger cell size"},
        {"agent taller than a span can be", With([](auto& s) { s.agentHeight = 1.0e6f; }), Floor(),
         "cell heights"},
        {"radius of more cells than an int counts", With([](auto& s) { s.agentRadius = 1.0e30f; }),
         Floor(), "too large for the cell size"},
    };
    for (const BadInput& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a message from an earlier row could satisfy a later one; two rows expect
        // the same "larger cell size" text.
        Log::ClearCapture();
        EXPECT_EQ(NavMeshCache::GetOrBake(c.geometry, c.settings), nullptr);
        EXPECT_TRUE(Log::Contains(LogType::Error, c.logged));
    }
    // Nothing in the loop clears the cache, so this covers all the rows together: a refused input
    // is not counted as a bake.
    EXPECT_EQ(NavMeshCache::stats().bakes, 0);
}

TEST_F(NavBake, NoGeometryMeansNoMeshAndNoBake) {
    auto result = NavMeshCache::GetOrBake(NavMeshGeometry{}, {});
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->empty());
    EXPECT_EQ(NavMeshCache::stats().bakes, 0);
    EXPECT_EQ(Log::Count(LogType::Error), 0);
}

TEST_F(NavBake, SameInputIsBakedOnceAndAnyChangeBakesAgain) {
    const NavMeshGeometry floor = Floor();
    auto first = NavMeshCache::GetOrBake(floor, {});
    auto second = NavMeshCache::GetOrBake(floor, {});
    // These are pointers, so equality means the very same mesh object was handed out, not just an
    // equal one.
    EXPECT_EQ(first, second);
    EXPECT_EQ(NavMeshCache::stats().bakes, 1);
    EXPECT_EQ(NavMeshCache::stats().memoryHits, 1);

    NavMeshBuildSettings wider;
    wider.agentRadius = 1.0f;
    EXPECT_NE(NavMeshCache::GetOrBake(floor, wider), first);
    NavMeshGeometry moved;
    AddFloor(moved, Vector3(0.0f, 0.0f, 0.5f));
    EXPECT_NE(NavMeshCache::GetOrBake(moved, {}), first);
    // One bake for the first call, one for the wider agent and one for the moved floor; the
    // repeated call added none.
    EXPECT_EQ(NavMeshCache::stats().bakes, 3);

    // The layer mask picks geometry; it is not part of the key by itself.
    NavMeshBuildSettings masked;
    masked.layerMask = 1;
    EXPECT_EQ(NavMeshCache::KeyOf(floor, masked), NavMeshCache::KeyOf(floor, {}));
}

TEST_F(NavBake, DiskFolderCarriesMeshesAcrossLaunches) {
    const auto folder =
        std::filesystem::temp_directory_path() /
        ("nba-navcache-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         std::to_string(reinterpret_cast<uintptr_t>(this)));
    // Files left under the same name by an earlier run could otherwise answer the first call.
    std::filesystem::remove_all(folder);
    NavMeshCache::SetDiskFolder(folder);
    const NavMeshGeometry floor = Floor();
    auto baked = NavMeshCache::GetOrBake(floor, {});
    ASSERT_TRUE(baked);

    NavMeshCache::Clear();  // a new launch: memory is empty, the folder is not
    auto loaded = NavMeshCache::GetOrBake(floor, {});
    ASSERT_TRUE(loaded);
    // Zero, although this test has baked once: the Clear above reset the counters, so they
    // describe only the call after it.
    EXPECT_EQ(NavMeshCache::stats().bakes, 0);
    EXPECT_EQ(NavMeshCache::stats().diskHits, 1);
    EXPECT_EQ(loaded->tile, baked->tile);
    EXPECT_EQ(loaded->polygonCount, baked->polygonCount);

    // A damaged file is reported and baked again, then replaced.
    const auto file = folder / fmt::format("navmesh-{:016x}.bin", NavMeshCache::KeyOf(floor, {}));
    // The name built above is the cache key as 16 hex digits, padded with zeros, so a key of 0xab
    // would give navmesh-00000000000000ab.bin. It has to match what the cache writes, and this
    // check stops the test if the naming changes.
    ASSERT_TRUE(std::filesystem::exists(file));
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
    NavMeshCache::Clear();
    auto rebaked = NavMeshCache::GetOrBake(floor, {});
    ASSERT_TRUE(rebaked);
    EXPECT_EQ(NavMeshCache::stats().bakes, 1);
    EXPECT_TRUE(Log::Contains(LogType::Warning, "damaged"));
    NavMeshCache::Clear();
    EXPECT_TRUE(NavMeshCache::GetOrBake(floor, {}));
    // The hit shows that the rebake wrote a good file over the cut one.
    EXPECT_EQ(NavMeshCache::stats().diskHits, 1);

    // So is one whose tile bytes changed while its length stayed: Detour would trust them.
    {
        // Opening for both reading and writing keeps the existing content, where writing alone
        // would truncate the file. The inner scope closes the stream, so the byte is on disk
        // before the cache reads it.
        std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
        f.seekp(std::streamoff(std::filesystem::file_size(file) - 16));
        f.put('\x5a');
    }
    // The cut file already logged "damaged", so the capture must be emptied for the last check to
    // mean anything.
    Log::ClearCapture();
    NavMeshCache::Clear();
    ASSERT_TRUE(NavMeshCache::GetOrBake(floor, {}));
    EXPECT_EQ(NavMeshCache::stats().diskHits, 0);
    EXPECT_EQ(NavMeshCache::stats().bakes, 1);
    EXPECT_TRUE(Log::Contains(LogType::Warning, "damaged"));
    std::filesystem::remove_all(folder);
}

}  // namespace
