// Scenes, surviving objects, asynchronous loads and engine messages.
#include <gtest/gtest.h>

#include "support/world_fixture.h"

namespace {

using namespace engine;

// Tests how scenes replace each other, which objects survive a load, and how posted messages reach
// components by object name and method name. The counter is the part that can be observed: it
// lives on an object marked to survive, and its two registered methods are the message targets.
// SetUp registers two scenes and builds the first at once, so its objects exist when a test
// begins. Loads and messages requested afterwards are only queued, and a step() is needed before
// their effect shows.
class Counter : public Component {
public:
    int value = 0;
    std::string lastArgument;
    Counter() {
        RegisterMethod("Bump", [this] { ++value; });
        RegisterMethod("Echo", [this](const std::string& a) { lastArgument = a; });
    }
};

class SceneTest : public nba::testing::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        auto& scenes = world().scenes();
        scenes.Register(0, "Menu", [](World& w) {
            GameObject& keeper = w.CreateGameObject("Keeper");
            keeper.AddComponent<Counter>();
            // Runs on each build of this scene, so loading it again adds a second keeper beside
            // the survivor.
            DontDestroyOnLoad(keeper);
            w.CreateGameObject("MenuOnly");
        });
        scenes.Register(1, "Map", [](World& w) { w.CreateGameObject("MapOnly"); });
        // Builds the scene immediately, unlike LoadScene, which waits for the end of a frame.
        scenes.LoadNow(0);
    }
};

TEST_F(SceneTest, LoadReplacesSceneObjectsAtTheEndOfTheFrameAndKeepsSurvivors) {
    Counter* keeper = GameObject::Find("Keeper")->GetComponent<Counter>();
    // A rebuilt counter would start at 0, so finding 41 after the load proves that it is the same
    // component.
    keeper->value = 41;
    world().scenes().LoadScene("Map");
    EXPECT_NE(GameObject::Find("MenuOnly"), nullptr) << "nothing changes before the frame ends";
    step();
    EXPECT_EQ(GameObject::Find("MenuOnly"), nullptr);
    EXPECT_NE(GameObject::Find("MapOnly"), nullptr);
    ASSERT_NE(GameObject::Find("Keeper"), nullptr);
    EXPECT_EQ(GameObject::Find("Keeper")->GetComponent<Counter>()->value, 41);
    EXPECT_EQ(world().scenes().GetActiveScene().name, "Map");
}

TEST_F(SceneTest, UnknownScenesAreLoggedAndLeaveTheCurrentScene) {
    // The negative index is refused and nothing is stored, so a later load by that name fails like
    // one for an unknown scene.
    world().scenes().Register(-1, "Below", [](World& w) { w.CreateGameObject("BelowOnly"); });
    EXPECT_TRUE(logged(LogType::Error, "build indices start at 0"));
    world().scenes().LoadScene("Below");
    EXPECT_TRUE(logged(LogType::Error, "Scene 'Below' couldn't be loaded"));
    world().scenes().LoadScene("Nowhere");
    world().scenes().LoadScene(9);
    // The asynchronous form reports failure with a null operation, so callers have to test the
    // result before they use it.
    EXPECT_EQ(world().scenes().LoadSceneAsync("Nowhere"), nullptr);
    // Gives a wrongly queued load the chance to happen before the scene is checked.
    step();
    EXPECT_TRUE(logged(LogType::Error, "Scene 'Nowhere' couldn't be loaded"));
    EXPECT_TRUE(logged(LogType::Error, "Scene with build index 9 couldn't be loaded"));
    EXPECT_EQ(world().scenes().GetActiveScene().name, "Menu");
    EXPECT_NE(GameObject::Find("MenuOnly"), nullptr);
}

TEST_F(SceneTest, HeldAsynchronousLoadIsNotDoneUntilReleased) {
    auto op = world().scenes().LoadSceneAsync(1);
    ASSERT_NE(op, nullptr);
    // Must be set before the next frame, or the load would go through.
    op->allowSceneActivation = false;
    step(10);
    EXPECT_FALSE(op->isDone());
    // While held, progress stops at 0.9, so a loop that waits for 1.0 before it allows activation
    // would never end.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_NE(GameObject::Find("MenuOnly"), nullptr);
    op->allowSceneActivation = true;
    step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_NE(GameObject::Find("MapOnly"), nullptr);
}

TEST_F(SceneTest, ReloadingTheSameSceneBuildsItAfresh) {
    GameObject* before = GameObject::Find("MenuOnly");
    // The rebuilt object has the same name, so Find can't tell old from new. The handle follows
    // the old object and empties with it.
    Ref<GameObject> handle(before);
    world().scenes().LoadScene(0);
    step();
    EXPECT_FALSE(handle);
    EXPECT_NE(GameObject::Find("MenuOnly"), nullptr);
    EXPECT_EQ(world().FindObjectsOfType<Counter>().size(), 2u) << "the survivor and the new keeper";
}

TEST_F(SceneTest, EngineMessagesArriveAtTheNextFrameStart) {
    Counter* keeper = GameObject::Find("Keeper")->GetComponent<Counter>();
    world().PostMessage("Keeper", "Bump");
    world().PostMessage("Keeper", "Echo", std::string("payload"));
    // Still 0 because posting only queues the message; the keeper is called in the next step().
    EXPECT_EQ(keeper->value, 0);
    step();
    EXPECT_EQ(keeper->value, 1);
    EXPECT_EQ(keeper->lastArgument, "payload");
}

TEST_F(SceneTest, UnknownMessageTargetsAreLoggedAndHarmless) {
    // Covers both ways to miss: no object of that name, then a real object without such a method.
    // Each gives a warning and is dropped.
    world().PostMessage("Ghost", "Bump");
    world().PostMessage("Keeper", "Vanish");
    step();
    EXPECT_TRUE(
        logged(LogType::Warning, "Engine message 'Bump' for unknown object 'Ghost' ignored."));
    EXPECT_TRUE(logged(LogType::Warning, "object 'Keeper' has no such method"));
    EXPECT_EQ(GameObject::Find("Keeper")->GetComponent<Counter>()->value, 0);
}

}  // namespace
