// The first scene as the command line names it.
#include <gtest/gtest.h>

#include "app/scene_choice.h"
#include "support/world_fixture.h"

namespace {

using namespace engine;

class SceneChoiceTest : public nba::testing::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        world().scenes().Register(0, "Demo", [](World&) {});
        world().scenes().Register(101, "arena", [](World&) {});
    }
};

TEST_F(SceneChoiceTest, ByIndexOrNameAndUnknownOnesAreMinusOne) {
    const struct {
        const char* value;
        int scene;
    } cases[] = {
        {"", 0},
        {"0", 0},
        {"101", 101},
        {"arena", 101},
        {"Demo", 0},
        {"7", -1},
        {"Arena", -1},
        {"-1", -1},
        // Beyond an int (and beyond a long): not wrapped round onto scene 0 or 101.
        {"4294967296", -1},
        {"4294967397", -1},
        {"99999999999999999999", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::ResolveScene(world().scenes(), c.value), c.scene) << c.value;
}

}  // namespace
