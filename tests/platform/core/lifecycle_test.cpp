// Hook order and object lifetime: the rules every component relies on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/world_fixture.h"

namespace {

using namespace engine;

// Checks the order of component hooks and how long objects, components and their handles live.
// Recorders append "label.hook" to one shared list, and a test drives the world with step() or
// advance(), then compares what Take() returns. SetUp clears the list and loads an empty scene, so
// a test sees only the objects it makes. Other tests define small components that throw, destroy
// or read fields inside a hook, and check the log and the survivors.
std::vector<std::string> g_events;

class Recorder : public Component {
public:
    // A Recorder added straight to an active object logs Awake and OnEnable as "?", because the
    // label is set only after AddComponent returns. Tests drop those entries with Take(). In a
    // prefab the hooks wait for the end of the build, so the label is already there.
    std::string label = "?";
    void Awake() override { g_events.push_back(label + ".Awake"); }
    void OnEnable() override { g_events.push_back(label + ".OnEnable"); }
    void Start() override { g_events.push_back(label + ".Start"); }
    void Update() override { g_events.push_back(label + ".Update"); }
    void OnDisable() override { g_events.push_back(label + ".OnDisable"); }
    void OnDestroy() override { g_events.push_back(label + ".OnDestroy"); }
};

class LifecycleTest : public nba::testing::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        g_events.clear();
        LoadScene([](World&) {});
    }
    // Empties the list as it returns it, so each check sees only the events since the last one.
    std::vector<std::string> Take() {
        auto e = g_events;
        g_events.clear();
        return e;
    }
};

// Two components on the root and one on a child, enough to tell component order from tree order:
// a1, a2, then b1.
Prefab TwoLevelPrefab() {
    return Prefab("Pair", [](GameObject& root) {
        root.AddComponent<Recorder>().label = "a1";
        root.AddComponent<Recorder>().label = "a2";
        GameObject& child = CreateGameObject("Child", &root.transform());
        child.AddComponent<Recorder>().label = "b1";
    });
}

TEST_F(LifecycleTest, InstantiationAwakensEveryComponentAfterTheTreeIsBuilt) {
    Instantiate(TwoLevelPrefab(), Vector3(1, 2, 3), QuaternionIdentity());
    // Awake and OnEnable come as a pair for each component, not as one pass of Awake over the tree
    // followed by one of OnEnable.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a1.Awake", "a1.OnEnable", "a2.Awake",
                                                "a2.OnEnable", "b1.Awake", "b1.OnEnable"}));
    step();
    // Start, by contrast, is a pass of its own: b1 has started before a1 gets its first Update.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a1.Start", "a2.Start", "b1.Start", "a1.Update",
                                                "a2.Update", "b1.Update"}));
}

TEST_F(LifecycleTest, AuthoredFieldsAreVisibleInAwake) {
    class Reader : public Component {
    public:
        // The default differs from the authored 7, so an Awake that ran inside AddComponent would
        // have seen 1, and one that never ran would leave -1.
        int speed = 1;
        int seenInAwake = -1;
        void Awake() override { seenInAwake = speed; }
    };
    GameObject& go =
        Instantiate(Prefab("R", [](GameObject& root) { root.AddComponent<Reader>().speed = 7; }));
    EXPECT_EQ(go.GetComponent<Reader>()->seenInAwake, 7);
}

TEST_F(LifecycleTest, DeactivationAndReactivationRaiseDisableAndEnableButNotAwakeAgain) {
    GameObject& go = Instantiate(TwoLevelPrefab());
    step();
    // Drops the Awake, OnEnable, Start and Update entries of the set-up, so the lists below hold
    // only what the toggling raises.
    Take();
    go.SetActive(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a1.OnDisable", "a2.OnDisable", "b1.OnDisable"}));
    step();
    EXPECT_TRUE(Take().empty()) << "inactive objects get no Update";
    go.SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a1.OnEnable", "a2.OnEnable", "b1.OnEnable"}));
}

TEST_F(LifecycleTest, ObjectCreatedInactiveAwakensOnFirstActivation) {
    GameObject& go = Instantiate(Prefab("Hidden", [](GameObject& root) {
        root.AddComponent<Recorder>().label = "h";
        // Switched off before the build ends, so there is no Awake at all until the first
        // activation.
        root.SetActive(false);
    }));
    EXPECT_TRUE(Take().empty());
    go.SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"h.Awake", "h.OnEnable"}));
}

TEST_F(LifecycleTest, InactiveParentKeepsChildInactiveInHierarchy) {
    GameObject& parent = CreateGameObject("Parent");
    GameObject& child = CreateGameObject("Child", &parent.transform());
    child.AddComponent<Recorder>().label = "c";
    parent.SetActive(false);
    Take();
    // With the parent off, these calls change only the child's own flag. It was already inactive
    // in the hierarchy, so neither hook is due.
    child.SetActive(false);
    child.SetActive(true);
    EXPECT_TRUE(Take().empty()) << "child stays inactive in hierarchy under an inactive parent";
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdateAndStartUntilEnabled) {
    GameObject& go = CreateGameObject("Solo");
    Recorder& r = go.AddComponent<Recorder>();
    r.label = "s";
    // Disabled before the first frame, so Start is still owed. Once the component is enabled,
    // OnEnable comes at once, and Start and the first Update follow in the next step.
    r.set_enabled(false);
    Take();
    step();
    EXPECT_TRUE(Take().empty());
    r.set_enabled(true);
    step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"s.OnEnable", "s.Start", "s.Update"}));
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameAndEmptiesHandles) {
    class Killer : public Component {
    public:
        Ref<GameObject> victim;
        bool aliveAfterDestroy = false;
        void Update() override {
            // The handle empties once the victim is gone, so later frames do nothing here.
            if (!victim) return;
            Destroy(victim.get());
            // Read straight after the call, within the same Update, to show that Destroy only
            // queues the work.
            aliveAfterDestroy = bool(victim);
        }
    };
    GameObject& victim = Instantiate(TwoLevelPrefab());
    Ref<GameObject> handle(victim);
    Ref<Recorder> childRecorder(
        victim.transform().GetChild(0)->gameObject().GetComponent<Recorder>());
    Killer& killer = CreateGameObject("Killer").AddComponent<Killer>();
    killer.victim = handle;
    Take();
    step();
    EXPECT_TRUE(killer.aliveAfterDestroy) << "the object lives until the end of the frame";
    EXPECT_FALSE(handle);
    EXPECT_FALSE(childRecorder) << "children go with their parent";
    const auto events = Take();
    // Start and Update entries come earlier in the frame, so only the last six matter. OnDisable
    // goes through the entire tree before the first OnDestroy, so in OnDisable a component's
    // siblings and children haven't had their OnDestroy yet.
    const std::vector<std::string> tail(events.end() - 6, events.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"a1.OnDisable", "a2.OnDisable", "b1.OnDisable",
                                              "a1.OnDestroy", "a2.OnDestroy", "b1.OnDestroy"}));
    // Using an empty handle throws instead of following a stale pointer. The cast only discards
    // the unused result.
    EXPECT_THROW((void)handle->name(), MissingReferenceException);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForScaledTime) {
    GameObject& go = CreateGameObject("Later");
    Ref<GameObject> handle(go);
    // 0.4 s of the 0.5 s delay pass, then 2 s at time scale 0 add nothing, then 0.2 s bring the
    // total to 0.6 s and the object goes.
    world().Destroy(&go, 0.5f);
    advance(0.4f);
    EXPECT_TRUE(handle);
    Time::set_timeScale(0.0f);
    advance(2.0f);
    EXPECT_TRUE(handle) << "a paused game does not run the clock down";
    Time::set_timeScale(1.0f);
    advance(0.2f);
    EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsTheObject) {
    GameObject& go = CreateGameObject("Keeper");
    Recorder& r = go.AddComponent<Recorder>();
    r.label = "k";
    Ref<Recorder> handle(r);
    // Gets Awake, OnEnable and Start out of the way before the component is destroyed.
    step();
    Take();
    Destroy(&r);
    step();
    EXPECT_FALSE(handle);
    EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
    // The component still gets its Update in the frame that removes it, because the destruction is
    // carried out after the updates.
    EXPECT_EQ(Take(), (std::vector<std::string>{"k.Update", "k.OnDisable", "k.OnDestroy"}));
}

TEST_F(LifecycleTest, ExceptionInOneHookDoesNotStopTheOthers) {
    class Thrower : public Component {
    public:
        void Update() override { throw std::runtime_error("boom"); }
    };
    CreateGameObject("Bad").AddComponent<Thrower>();
    CreateGameObject("Good").AddComponent<Recorder>().label = "g";
    Take();
    step();
    // The second frame shows that the exception cost the other object nothing later on either: "g"
    // has one Start and two Updates.
    step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"g.Start", "g.Update", "g.Update"}));
    // The entry names the component type, the hook and the object, then the exception's own text.
    EXPECT_TRUE(logged(LogType::Exception, "Thrower.Update on 'Bad': boom"));
}

TEST_F(LifecycleTest, AHookThatDestroysItselfAtOnceAndThrowsIsLoggedWithoutItsObject) {
    class SelfDestroyer : public Component {
    public:
        void Update() override {
            // The component is gone when this returns, so the code after it must not touch
            // members. The throw uses none.
            DestroyImmediate(&gameObject());
            throw std::runtime_error("after the end");
        }
    };
    CreateGameObject("Gone").AddComponent<SelfDestroyer>();
    CreateGameObject("Good").AddComponent<Recorder>().label = "g";
    Take();
    step();
    // With the component destroyed, neither its type nor its object's name can be read for the
    // message, so it names only the hook.
    EXPECT_TRUE(logged(LogType::Exception,
                       "Exception in Update of a component destroyed during it: after the end"));
    EXPECT_EQ(GameObject::Find("Gone"), nullptr);
    EXPECT_EQ(Take(), (std::vector<std::string>{"g.Start", "g.Update"}));
}

TEST_F(LifecycleTest, MissingReferenceThroughEmptyHandleIsLoggedAndTheFrameGoesOn) {
    class Follower : public Component {
    public:
        Ref<Transform> target;
        int updates = 0;
        void Update() override {
            // Counted before the faulty access, so the 2 below proves that a component which
            // throws is still called in the next frame.
            ++updates;
            // `target` is never assigned, so the arrow throws before set_position is reached.
            transform().set_position(target->position());
        }
    };
    Follower& f = CreateGameObject("Follower").AddComponent<Follower>();
    step();
    step();
    EXPECT_EQ(f.updates, 2);
    EXPECT_TRUE(logged(LogType::Exception, "'Transform' has been destroyed or was never assigned"));
}

TEST_F(LifecycleTest, ComponentConstructorSeesItsObject) {
    class Named : public Component {
    public:
        // A field initializer runs during construction, so the component must be tied to its
        // object before its constructor starts.
        std::string seen = name();
    };
    EXPECT_EQ(CreateGameObject("Owner").AddComponent<Named>().seen, "Owner");
}

TEST_F(LifecycleTest, FindersHonourActivityAndOrder) {
    class Marker : public Component {};
    GameObject& first = CreateGameObject("Item");
    first.AddComponent<Marker>();
    GameObject& second = CreateGameObject("Item");
    Marker& secondMarker = second.AddComponent<Marker>();
    GameObject& parent = CreateGameObject("Parent");
    GameObject& hidden = CreateGameObject("Hidden", &parent.transform());
    Marker& hiddenMarker = hidden.AddComponent<Marker>();
    // Only the child is switched off. Its parent stays active, so the searches from the parent
    // below turn on the child's state alone.
    hidden.SetActive(false);

    EXPECT_EQ(GameObject::Find("Item"), &first);
    first.SetActive(false);
    EXPECT_EQ(GameObject::Find("Item"), &second) << "Find skips inactive objects";
    // `first` is inactive by now, and so is the hidden one, which leaves the second marker.
    EXPECT_EQ(FindObjectOfType<Marker>(), &secondMarker);
    // Passing true includes inactive objects: first, second and hidden make 3.
    EXPECT_EQ(FindObjectsOfType<Marker>(true).size(), 3u);
    EXPECT_EQ(parent.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(parent.GetComponentInChildren<Marker>(true), &hiddenMarker);
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
}

TEST_F(LifecycleTest, SendMessageReachesRegisteredMethodsOnly) {
    class Listener : public Component {
    public:
        std::string got;
        Listener() {
            // Messages are matched by the text given here, so a method that isn't registered can't
            // be reached by name.
            RegisterMethod("Say", [this](const std::string& a) { got = a; });
        }
    };
    GameObject& go = CreateGameObject("Ear");
    Listener& l = go.AddComponent<Listener>();
    EXPECT_TRUE(go.SendMessage("Say", "hi"));
    EXPECT_EQ(l.got, "hi");
    // An unknown name gives false and an error entry, not an exception.
    EXPECT_FALSE(go.SendMessage("Shout"));
    EXPECT_TRUE(logged(LogType::Error, "SendMessage Shout has no receiver"));
}

}  // namespace
