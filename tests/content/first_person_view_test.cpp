// What the player's own view leaves out: the nextbot player's flat image is for the others (no
// camera of the player's own body draws it, so it never shows at the bottom of the view), and
// the walls' insides: leaning against a wall, the view keeps its distance from it.
#include <gtest/gtest.h>

#include "character/character.h"
#include "character/view_clearance.h"
#include "content/scenes.h"
#include "matches/level.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "support/game_fixture.h"

namespace nba::testing {
namespace {

using namespace engine;

class FirstPersonView : public GameFixture {};

TEST_F(FirstPersonView, TheNextbotPlayersOwnCamerasLeaveItsImageOut) {
    PlayerPrefs::SetInt("Tutorial", 1);
    content::RegisterScenes(world());
    world().scenes().LoadNow(world().scenes().BuildIndexOf("Town"));
    step();
    auto* level = FindObjectOfType<Level>();
    ASSERT_TRUE(level && level->Nextbotplayer);
    GameObject& body = *level->Nextbotplayer;
    const auto images = body.GetComponentsInChildren<SpriteRenderer>(true);
    const auto cameras = body.GetComponentsInChildren<Camera>(true);
    ASSERT_FALSE(images.empty());
    ASSERT_FALSE(cameras.empty());
    for (const SpriteRenderer* image : images)
        for (const Camera* camera : cameras)
            EXPECT_EQ(camera->cullingMask() & (1 << image->gameObject().layer()), 0)
                << camera->gameObject().name() << " draws " << image->gameObject().name();
}

TEST_F(FirstPersonView, LeaningIntoAWallKeepsTheViewOffIt) {
    PlayerPrefs::SetInt("Tutorial", 1);
    content::RegisterScenes(world());
    world().scenes().LoadNow(world().scenes().BuildIndexOf("Town"));
    step();
    auto* level = FindObjectOfType<Level>();
    ASSERT_TRUE(level && level->player);
    // Against the inside of the west wall (its face at x = -36), facing south, so that leaning
    // right leans into the wall.
    GameObject& body = *level->player;
    body.transform().SetPositionAndRotation(Vector3(-35.5f, 0.1f, 0.0f), Euler(0.0f, 180.0f, 0.0f));
    step(10);
    auto* view = body.GetComponentInChildren<Velmora::Brackfield::ViewClearance>();
    ASSERT_TRUE(view);
    PushKey("e", true);
    step(90);
    const float fromWall = view->drawnFrom().x - (-36.0f);
    EXPECT_GE(fromWall, view->clearance - 0.02f) << "the view drew from " << fromWall << " m off";
    PushKey("e", false);
    step(90);
    EXPECT_GT(view->drawnFrom().x - (-36.0f), view->clearance) << "upright, it stands clear";
}

}  // namespace
}  // namespace nba::testing
