// Lifetime when hooks act on what the engine is busy with: destroying what is being destroyed,
// moving or making objects under a dying one, adding parts to it, toggling objects mid-build.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "support/world_fixture.h"

namespace {

using namespace engine;

// Records lifecycle hooks in one shared list and lets a chosen hook act on the world while the
// engine is in the middle of destroying or building. A test makes its actors, then sets `when` and
// `action`, then queues work with Destroy or LoadScene and calls step() to carry it out. The
// action runs inside that work, and the test checks which hooks ran and what is left afterwards.
// The list is global, so SetUp empties it before each test.
std::vector<std::string> g_events;

// Records its hooks and runs an action from the one named in `when`.
class Actor : public Component {
public:
    // Copied while the component is constructed, so a later event is named from this string
    // without asking the object, which may be dying by then.
    std::string label = name();  // the object's name
    std::string when;
    std::function<void(Actor&)> action;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // The event is stored before the action runs, so hooks raised by the action land after the one
    // that caused them. The comparison is by text, and there is no once-only guard: a hook that
    // fired twice would be recorded and acted on twice.
    void Note(const char* hook) {
        g_events.push_back(label + "." + hook);
        if (when == hook && action) action(*this);
    }
};

class DestroyDuringHooksTest : public nba::testing::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        g_events.clear();
        LoadScene([](World&) {});
    }
    // On an active object Awake and OnEnable run before AddComponent returns. An action set on the
    // result can therefore only catch later hooks, here OnDisable and OnDestroy.
    Actor& Make(const std::string& name, Transform* parent = nullptr) {
        return CreateGameObject(name, parent).AddComponent<Actor>();
    }
    int Count(const std::string& event) const {
        return int(std::count(g_events.begin(), g_events.end(), event));
    }
};

struct Reentry {
    const char* name;
    const char* hook;
    bool fromChild;  // the child's hook destroys the root, else the root destroys itself
};

class DestroyingWhatIsBeingDestroyed : public DestroyDuringHooksTest,
                                       public ::testing::WithParamInterface<Reentry> {};

TEST_P(DestroyingWhatIsBeingDestroyed, IsIgnoredAndEveryHookRunsOnce) {
    Actor& root = Make("Root");
    Actor& child = Make("Child", &root.transform());
    Actor& actor = GetParam().fromChild ? child : root;
    actor.when = GetParam().hook;
    GameObject* target = &root.gameObject();
    // The pointer is captured by value. In the child cases this destroys the parent whose teardown
    // is already calling the child's hook.
    actor.action = [target](Actor&) { DestroyImmediate(target); };
    Ref<GameObject> handle(&root.gameObject());
    // Counts both root and child, hence the drop of exactly two below.
    const size_t before = world().objectCount();
    Destroy(&root.gameObject());
    step();
    EXPECT_FALSE(handle);
    EXPECT_EQ(world().objectCount(), before - 2);
    // Exactly one each: 2 would mean the nested call ran the teardown again, 0 that it cut the
    // outer one short.
    for (const char* e : {"Root.OnDisable", "Root.OnDestroy", "Child.OnDisable", "Child.OnDestroy"})
        EXPECT_EQ(Count(e), 1) << e;
}

// Crosses the two teardown hooks with the two callers, root and child. The lambda turns the name
// field into the test's suffix.
INSTANTIATE_TEST_SUITE_P(Hooks, DestroyingWhatIsBeingDestroyed,
                         ::testing::Values(Reentry{"OwnDisable", "OnDisable", false},
                                           Reentry{"OwnDestroy", "OnDestroy", false},
                                           Reentry{"ChildDisable", "OnDisable", true},
                                           Reentry{"ChildDestroy", "OnDestroy", true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(DestroyDuringHooksTest, ChildMovedAwayWhileDyingLeavesNoTraceInItsNewParent) {
    Actor& keeper = Make("Keeper");
    Actor& root = Make("Root");
    Actor& child = Make("Child", &root.transform());
    child.when = "OnDisable";  // "keep my trail": it steps out of the dying hierarchy
    child.action = [&keeper](Actor& self) { self.transform().SetParent(&keeper.transform()); };
    Ref<Actor> childHandle(child);
    Destroy(&root.gameObject());
    step();
    EXPECT_FALSE(childHandle) << "it was destroyed with its parent";
    // An entry left here would point at a destroyed child, so the teardown has to detach it from
    // the parent it has now, not the one it had when the destruction began.
    EXPECT_EQ(keeper.transform().childCount(), 0);
    EXPECT_EQ(Count("Child.OnDestroy"), 1);
}

TEST_F(DestroyDuringHooksTest, ObjectMadeUnderADyingOneGoesWithItAfterItsOwnHooks) {
    Actor& root = Make("Root");
    Ref<GameObject> spawned;
    root.when = "OnDestroy";
    // Captures by reference because `spawned` is filled only when the hook runs, during step().
    root.action = [&](Actor& self) {
        spawned = Ref<GameObject>(&CreateGameObject("Debris", &self.transform()));
        spawned->AddComponent<Actor>();
    };
    const size_t before = world().objectCount();
    Destroy(&root.gameObject());
    step();
    EXPECT_FALSE(spawned);
    // `before` includes Root but not Debris, so one fewer means that both are gone.
    EXPECT_EQ(world().objectCount(), before - 1);
    // Root's four events come first, then these four. Debris gets its complete set of hooks even
    // though its parent is already in OnDestroy.
    const std::vector<std::string> debris(g_events.end() - 4, g_events.end());
    EXPECT_EQ(debris, (std::vector<std::string>{"Debris.Awake", "Debris.OnEnable",
                                                "Debris.OnDisable", "Debris.OnDestroy"}));
}

TEST_F(DestroyDuringHooksTest, PartAddedToADyingObjectNeverWakes) {
    Actor& root = Make("Root");
    root.when = "OnDisable";
    // The new part takes the label "Root" too, since the label is the object's name. The counts
    // below thus cover both parts, and a 1 shows that the second stayed silent.
    root.action = [](Actor& self) { self.gameObject().AddComponent<Actor>(); };
    Destroy(&root.gameObject());
    step();
    EXPECT_EQ(Count("Root.Awake"), 1) << "only the first part woke";
    EXPECT_EQ(Count("Root.OnEnable"), 1);
    EXPECT_EQ(Count("Root.OnDestroy"), 1);
}

TEST_F(DestroyDuringHooksTest, ObjectSpawnedWhileItsSceneUnloadsDoesNotReachTheNextScene) {
    Actor& root = Make("Root");
    root.when = "OnDestroy";
    // Made without a parent, so it isn't removed as part of Root's hierarchy; the unload itself
    // has to pick it up.
    root.action = [](Actor&) { CreateGameObject("Debris"); };
    world().scenes().Register(1, "Next", [](World&) {});
    world().scenes().LoadScene(1);
    step();
    EXPECT_EQ(GameObject::Find("Root"), nullptr);
    EXPECT_EQ(GameObject::Find("Debris"), nullptr);
    // "Next" builds nothing, so a single object here would be a leftover of the old scene.
    EXPECT_EQ(world().objectCount(), 0u);
}

TEST_F(DestroyDuringHooksTest, ObjectToggledWhileATemplateBuildsHearsItWhenTheBuildEnds) {
    class Blinker : public Component {
    public:
        int blinks = 0;
        Routine Blink() {
            for (;;) {
                ++blinks;
                co_await NextFrame();
            }
        }
    };
    Actor& panel = Make("Panel");
    Blinker& blinker = panel.gameObject().AddComponent<Blinker>();
    // Runs at once to its first wait, so `blinks` is already 1 before the next step().
    blinker.StartCoroutine(blinker.Blink());
    step();
    g_events.clear();
    GameObject* old = &panel.gameObject();
    // A menu template that hides the panel it replaces.
    Instantiate(Prefab("Menu", [old](GameObject&) { old->SetActive(false); }));
    // The panel isn't part of the template, yet it is toggled while the build is on. Its OnDisable
    // must have been delivered, once, by the time Instantiate returns.
    EXPECT_EQ(g_events, (std::vector<std::string>{"Panel.OnDisable"}));
    const int blinks = blinker.blinks;
    step();
    EXPECT_EQ(blinker.blinks, blinks) << "its routines stopped with it";
    Instantiate(Prefab("Back", [old](GameObject&) { old->SetActive(true); }));
    // The list wasn't cleared in between, so this also shows that no second OnDisable was raised.
    EXPECT_EQ(g_events, (std::vector<std::string>{"Panel.OnDisable", "Panel.OnEnable"}));
}

}  // namespace
