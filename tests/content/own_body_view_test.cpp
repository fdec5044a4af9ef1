// The nextbot player's flat image is for the others: no camera of the player's own body draws
// it, so it never shows at the bottom of the player's view, whichever way the player looks.
#include <gtest/gtest.h>

#include "content/scenes.h"
#include "matches/level.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "support/game_fixture.h"

namespace nba::testing {
namespace {

using namespace engine;

class OwnBodyView : public GameFixture {};

TEST_F(OwnBodyView, TheNextbotPlayersOwnCamerasLeaveItsImageOut) {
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

}  // namespace
}  // namespace nba::testing
