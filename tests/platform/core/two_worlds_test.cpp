// Two worlds in one process (a server running matches side by side, tests): neither sees the
// other's objects, time, transform changes, physics or per-world references.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/world_ref.h"

namespace {

using namespace engine;

class Manager : public Component {
public:
    // A single static serves both worlds; what it yields depends on which world is current when it
    // is read.
    static inline WorldRef<Manager> instance;
};

class TwoWorlds : public ::testing::Test {
protected:
    World a, b;
};

TEST_F(TwoWorlds, AMoveInOneIsNoChangeInTheOther) {
    a.MakeCurrent();
    GameObject& inA = a.CreateGameObject("in a");
    GameObject& inB = b.CreateGameObject("in b");
    const uint64_t stampA = a.latestTransformStamp();
    const uint64_t stampB = b.latestTransformStamp();
    // World a is still current here, so the stamp that rises must be chosen by the object's own
    // world and not by the current one.
    inB.transform().set_position({1, 2, 3});
    EXPECT_EQ(a.latestTransformStamp(), stampA);
    EXPECT_GT(b.latestTransformStamp(), stampB);
    inA.transform().set_position({4, 5, 6});
    EXPECT_GT(a.latestTransformStamp(), stampA);
    // This move was the last change in a, so the object carries the world's newest stamp.
    EXPECT_EQ(inA.transform().changeStamp(), a.latestTransformStamp());
}

TEST_F(TwoWorlds, ObjectsAndTimeAreEachWorldsOwn) {
    a.MakeCurrent();
    GameObject& inA = a.CreateGameObject("in a");
    b.CreateGameObject("in b");
    EXPECT_EQ(GameObject::Find("in a"), &inA);
    EXPECT_EQ(GameObject::Find("in b"), nullptr);
    // The static setter acts on the current world, a, so b must keep its scale of 1 and its frame
    // count of 0.
    Time::set_timeScale(0.5f);
    a.Frame(0.1f);
    EXPECT_FLOAT_EQ(b.time().timeScale, 1.0f);
    EXPECT_EQ(b.time().frameCount, 0u);
    b.MakeCurrent();
    EXPECT_EQ(GameObject::Find("in a"), nullptr);
    EXPECT_NE(GameObject::Find("in b"), nullptr);
}

TEST_F(TwoWorlds, EachHasItsOwnManagerInstance) {
    a.MakeCurrent();
    Manager& inA = a.CreateGameObject("manager").AddComponent<Manager>();
    Manager::instance = &inA;
    b.MakeCurrent();
    EXPECT_FALSE(Manager::instance) << "b has no manager of its own yet";
    Manager& inB = b.CreateGameObject("manager").AddComponent<Manager>();
    // Set while a is current: the reference goes to the manager's own world.
    a.MakeCurrent();
    Manager::instance = inB;
    EXPECT_EQ(Manager::instance.get(), &inA);
    b.MakeCurrent();
    EXPECT_EQ(Manager::instance.get(), &inB);
    b.Destroy(&inB.gameObject());
    // The reference is read only after b has run a frame following Destroy. World a's reference,
    // checked last, must survive the loss of b's manager.
    b.Frame(0.02f);
    EXPECT_EQ(Manager::instance, nullptr) << "gone with its object";
    a.MakeCurrent();
    EXPECT_EQ(Manager::instance.get(), &inA);
}

}  // namespace
