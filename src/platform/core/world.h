#pragma once
// The world: owns every scene object, runs the frame, and hosts the libraries' subsystems.
// One world is current at a time; the static facades (Time, GameObject::Find, Destroy, ...)
// reach it.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/input_event.h"
#include "platform/core/log.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/core/scene_manager.h"
#include "platform/core/subsystem.h"
#include "platform/core/time.h"

namespace engine {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& current();
    static World* currentOrNull();
    void MakeCurrent();

    // ---- objects
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    // Takes effect at the end of the frame (or after `delay` seconds of scaled time).
    void Destroy(Object* object, float delay = 0.0f);
    // Takes effect now. Not for an object whose hook is running.
    void DestroyImmediate(Object* object);
    void DontDestroyOnLoad(GameObject& object);
    bool survivesLoads(const GameObject& object) const;
    // Whether `object` is going away with everything around it: its scene is being unloaded or
    // the world is ending. What such an object is told about its neighbours leaving is moot.
    bool GoingWithItsScene(const GameObject& object) const;

    // Objects in creation order (those handed to Destroy stay until the end of the frame).
    template <class F>
    void ForEachObject(F&& f) const;
    size_t objectCount() const { return objects_.size() - objectHoles_; }
    GameObject* Find(std::string_view name) const;  // active objects only
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // ---- construction: components added inside wait for Awake until the outermost scope ends
    void BeginConstruction();
    void EndConstruction();
    bool constructing() const { return constructionDepth_ > 0; }

    // ---- frame
    // One frame of `unscaledDeltaTime` seconds of real time, in the engine's frame order.
    void Frame(float unscaledDeltaTime);
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    SceneManager& scenes() { return scenes_; }

    // ---- engine messages from the host: delivered at the next frame start. Thread-safe.
    void PostMessage(std::string objectName, std::string method,
                     std::optional<std::string> argument = std::nullopt);

    // ---- raw input from the host: queued any time, drained by the input library. Thread-safe.
    void PushInputEvent(InputEvent event);
    std::vector<InputEvent> TakeInputEvents();

    // ---- transform changes: each move takes the next stamp of its own world, so that a world
    // whose latest stamp stands still has had nothing moved.
    uint64_t NextTransformStamp() { return ++transformStamp_; }
    uint64_t latestTransformStamp() const { return transformStamp_; }

    // ---- references this world keeps for static holders (WorldRef, a manager's `instance`)
    Ref<Object>& InstanceSlot(const void* holder) { return instanceSlots_[holder]; }
    const Ref<Object>* FindInstanceSlot(const void* holder) const {
        auto it = instanceSlots_.find(holder);
        return it == instanceSlots_.end() ? nullptr : &it->second;
    }

    // ---- subsystems
    template <class S>
    S& GetSubsystem();
    template <class S>
    S* FindSubsystem() const;
    // A subsystem every world starts with, registered by the library that defines it (the
    // core cannot name the libraries above it): the input system, so that events pushed before
    // the first read are drained in the first frame rather than one frame late. Registered
    // once, before any world of the process is made; the list is the same for every world.
    using SubsystemMaker = void (*)(World&);
    static bool MakeWithEveryWorld(SubsystemMaker make);

    // ---- transforms that moved since the list was last taken, among those asked to be watched
    // (Transform::Watch), swapped into `moved` (whose old entries go); entries of transforms
    // destroyed since are null.
    void TakeMovedTransforms(std::vector<Transform*>& moved);
    bool anyTransformMoved() const { return !movedTransforms_.empty(); }

    // ---- quitting
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // ---- used by components
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(const std::shared_ptr<RoutineState>& state);
    size_t routineCount() const { return routines_.size(); }
    void ScheduleInvoke(Component& owner, std::string method, float delay, float repeatRate);
    void CancelInvokes(const Component& owner, std::string_view method);  // empty: all
    bool IsInvoking(const Component& owner, std::string_view method) const;

    // Runs a hook; an exception is logged as an exception and the caller goes on.
    template <class F>
    void Guard(Component& c, const char* hook, F&& f);

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;
    friend class Transform;

    struct DispatchList {
        std::vector<Component*> items;
        size_t holes = 0;
    };
    struct PendingDestroy {
        Ref<Object> target;
        double dueTime;
    };
    struct DelayedCall {
        Ref<Component> target;
        std::string method;
        double due;
        float repeat;
        uint64_t scheduledFrame;
    };
    struct Message {
        std::string objectName, method;
        std::optional<std::string> argument;
    };

    void Register(GameObject& go);
    void OnComponentAttached(Component& c);
    void ActivateHooks(GameObject& go);  // Awake/OnEnable for an object that became active
    void DeactivateHooks(GameObject& go);
    void SyncEnabled(Component& c);
    void AddToDispatch(Component& c);
    void RemoveFromDispatch(Component& c);
    void StopRoutinesOf(Component& c);
    void ResumeRoutine(const std::shared_ptr<RoutineState>& state);
    bool TestCondition(
        const std::shared_ptr<RoutineState>& state);  // false when not ready or stopped
    void RunPendingStarts();
    void RunDispatch(int list, const char* hook);
    void RunRoutines();
    void RunDelayedCalls();
    void DeliverMessages();
    void ProcessDestroys();
    void DestroyObjectNow(GameObject& go);
    void DestroyComponentNow(Component& c);
    void MarkDoomed(GameObject& go, std::vector<Ref<GameObject>>& doomed);
    void RaiseDestroyHooks(const std::vector<Ref<GameObject>>& doomed, size_t begin, size_t end);
    void FreeObject(GameObject& go);
    // Destroys the roots matching `pick` until none is left (destroy hooks may create more).
    template <class Pick>
    void DestroyRootsWhere(Pick&& pick);
    void Compact();
    void UnloadSceneObjects(int sceneHandle);
    void NoteMoved(Transform& t);
    void ForgetMoved(Transform& t);
    template <class F>
    void ForEachSubsystem(F&& f);

    TimeState time_;
    SceneManager scenes_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    size_t objectHoles_ =
        0;  // slots of objects freed this frame, until the end-of-frame compaction
    DispatchList dispatch_[3];
    std::vector<Ref<Component>> pendingStart_;
    std::vector<PendingDestroy> pendingDestroy_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::vector<DelayedCall> delayedCalls_;
    std::mutex messageMutex_;
    std::vector<Message> messages_;
    std::vector<InputEvent> inputEvents_;
    std::vector<Transform*> movedTransforms_;
    uint64_t transformStamp_ = 0;
    std::unordered_map<const void*, Ref<Object>> instanceSlots_;
    int constructionDepth_ = 0;
    std::vector<Ref<GameObject>> constructed_;
    std::unordered_map<std::type_index, std::unique_ptr<Subsystem>> subsystems_;
    std::vector<Subsystem*> subsystemOrder_;
    bool quitRequested_ = false;
    bool tearingDown_ = false;
    std::optional<int> unloadingScene_;  // the handle of the scene being unloaded
    uint64_t immediateDestroys_ = 0;
};

// ---- free functions in the style of the usual engines
GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
void Destroy(Object* object, float delay = 0.0f);
void DestroyImmediate(Object* object);
void DontDestroyOnLoad(GameObject& object);
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return World::current().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return World::current().FindObjectsOfType<T>(includeInactive);
}

// ---- template definitions
template <class F>
void World::ForEachObject(F&& f) const {
    for (size_t i = 0; i < objects_.size(); ++i)
        if (GameObject* go = objects_[i].get()) f(*go);
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    for (const auto& go : objects_) {
        if (!go || (!includeInactive && !go->activeInHierarchy())) continue;
        if (T* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& go : objects_) {
        if (!go || (!includeInactive && !go->activeInHierarchy())) continue;
        for (T* t : go->GetComponents<T>()) out.push_back(t);
    }
    return out;
}

template <class S>
S& World::GetSubsystem() {
    auto it = subsystems_.find(typeid(S));
    if (it != subsystems_.end()) return static_cast<S&>(*it->second);
    auto owned = std::make_unique<S>(*this);
    S& ref = *owned;
    subsystems_.emplace(typeid(S), std::move(owned));
    subsystemOrder_.push_back(&ref);
    std::stable_sort(subsystemOrder_.begin(), subsystemOrder_.end(),
                     [](Subsystem* a, Subsystem* b) { return a->order() < b->order(); });
    return ref;
}

template <class S>
S* World::FindSubsystem() const {
    auto it = subsystems_.find(typeid(S));
    return it == subsystems_.end() ? nullptr : static_cast<S*>(it->second.get());
}

template <class F>
void World::ForEachSubsystem(F&& f) {
    // Index loop: a phase may create another subsystem.
    for (size_t i = 0; i < subsystemOrder_.size(); ++i) f(*subsystemOrder_[i]);
}

// `c` is null when the component may be gone.
void LogHookException(const Component* c, const char* hook, const char* what);
inline void LogHookException(const Component& c, const char* hook, const char* what) {
    LogHookException(&c, hook, what);
}

template <class F>
void World::Guard(Component& c, const char* hook, F&& f) {
    // A hook that destroyed objects at once may have freed its own component before throwing;
    // the log line then names only the hook.
    const uint64_t destroys = immediateDestroys_;
    try {
        f();
    } catch (const std::exception& e) {
        LogHookException(destroys == immediateDestroys_ ? &c : nullptr, hook, e.what());
    } catch (...) {
        LogHookException(destroys == immediateDestroys_ ? &c : nullptr, hook, "unknown exception");
    }
}

}  // namespace engine
