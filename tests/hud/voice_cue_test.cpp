// Where the cue of a heard nextbot goes: on the edge of the view on its side, larger and redder
// as it nears, and none for one in view or out of hearing.
#include <gtest/gtest.h>

#include "hud/voice_cue.h"

namespace {

using namespace Velmora::Brackfield::Interface;
using engine::Vector2;
using engine::Vector3;

// Checks PlaceVoiceCue as a plain function of a view, a target point and a gain, with no scene
// behind it. The tests share one view: the eye 1.5 up from the origin, facing +z unless turned,
// over an area of 1920 by 1080. The first two hold the gain at 0.5 and vary the target or the
// rotation; the last holds the target straight behind and varies the gain.
VoiceCueView Looking(engine::Quaternion rotation = engine::Quaternion::Identity()) {
    return {.position = Vector3(0.0f, 1.5f, 0.0f),
            .rotation = rotation,
            .verticalFov = 60.0f,
            .aspect = 16.0f / 9.0f,
            .halfExtent = Vector2(960.0f, 540.0f)};
}

TEST(VoiceCueTest, ACueSitsOnTheEdgeOnTheSideOfTheNextbot) {
    // Cue positions are measured from the middle of the view with y up, so an edge lies at half
    // the extent less the inset.
    const float right = 960.0f - kCueInset, top = 540.0f - kCueInset;
    struct Case {
        const char* where;
        Vector3 target;
        bool shown = false;
        Vector2 position{};
    };
    // At 60 degrees and 16:9 the view reaches tan(30) = 0.58 up and 0.58 * 16 / 9 = 1.03 sideways
    // for each unit ahead. The target at x 5, z 2 has 5 / 2 = 2.5, so it is out of view though
    // ahead. One straight behind favours neither side and goes to the bottom.
    const Case cases[] = {
        {.where = "ahead, in view", .target = {0, 1.5f, 10}, .shown = false},
        {.where = "ahead, off to the side of the view",
         .target = {5, 1.5f, 2},
         .shown = true,
         .position = {right, 0}},
        {.where = "behind", .target = {0, 1.5f, -10}, .shown = true, .position = {0, -top}},
        {.where = "left", .target = {-10, 1.5f, 0}, .shown = true, .position = {-right, 0}},
        {.where = "right and behind",
         .target = {10, 1.5f, -10},
         .shown = true,
         .position = {right, 0}},
        {.where = "above", .target = {0, 21.5f, 1}, .shown = true, .position = {0, top}},
        {.where = "below, behind", .target = {0, -8.5f, -1}, .shown = true, .position = {0, -top}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const VoiceCue cue = PlaceVoiceCue(Looking(), c.target, 0.5f);
        ASSERT_EQ(cue.shown, c.shown);
        if (!c.shown) continue;
        EXPECT_NEAR(cue.position.x, c.position.x, 0.5f);
        EXPECT_NEAR(cue.position.y, c.position.y, 0.5f);
        EXPECT_NEAR(engine::Magnitude(cue.direction), 1.0f, 1e-4f);
    }
}

TEST(VoiceCueTest, TheSideIsTheViewsOwnWhicheverWayThePlayerFaces) {
    // Facing +x: +z is on the left, -z on the right, and the world's up stays up.
    const VoiceCueView east = Looking(engine::Euler(0.0f, 90.0f, 0.0f));
    EXPECT_LT(PlaceVoiceCue(east, {0, 1.5f, 10}, 0.5f).direction.x, -0.99f);
    EXPECT_GT(PlaceVoiceCue(east, {0, 1.5f, -10}, 0.5f).direction.x, 0.99f);
    EXPECT_FALSE(PlaceVoiceCue(east, {10, 1.5f, 0}, 0.5f).shown);
    // Looking down 45 degrees: what is level and ahead sits above the view.
    const VoiceCueView down = Looking(engine::Euler(45.0f, 0.0f, 0.0f));
    // The target is 45 degrees above the view's axis, past the half angle of 30.
    EXPECT_GT(PlaceVoiceCue(down, {0, 1.5f, 30}, 0.5f).direction.y, 0.99f);
}

TEST(VoiceCueTest, LouderIsLargerAndRedderAndTooQuietIsNoCue) {
    const Vector3 behind(0, 1.5f, -10);
    const VoiceCue edge = PlaceVoiceCue(Looking(), behind, kHeardGain);
    const VoiceCue near = PlaceVoiceCue(Looking(), behind, 1.0f);
    ASSERT_TRUE(edge.shown);
    ASSERT_TRUE(near.shown);
    EXPECT_FLOAT_EQ(edge.size, kCueSmallest);
    EXPECT_FLOAT_EQ(near.size, kCueLargest);
    for (const auto& [cue, expected] : {std::pair{edge, kCueFar}, std::pair{near, kCueNear}}) {
        EXPECT_NEAR(cue.color.r, expected.r, 1e-5f);
        EXPECT_NEAR(cue.color.g, expected.g, 1e-5f);
        EXPECT_NEAR(cue.color.b, expected.b, 1e-5f);
    }
    const VoiceCue half = PlaceVoiceCue(Looking(), behind, 0.55f);
    EXPECT_GT(half.size, edge.size);
    EXPECT_LT(half.size, near.size);
    // Redder is tested as less green: the far colour has more of it than the near one.
    EXPECT_LT(half.color.g, edge.color.g);
    EXPECT_GT(half.color.g, near.color.g);
    for (const float quiet : {0.0f, 0.09f, -1.0f})
        EXPECT_FALSE(PlaceVoiceCue(Looking(), behind, quiet).shown);
}

}  // namespace
