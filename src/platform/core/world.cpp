/*
 * Runs one world's simulation: Frame advances the clocks, then raises component hooks, physics
 * steps, routines, delayed calls, destroys and scene loads in a fixed order. Hooks are game code
 * that may create or destroy objects in the middle of a walk, so the frame's lists are walked by
 * index or through copied references, freed entries leave null holes, and Compact closes those
 * holes once the frame's work is over. Destroy only queues its target, while DestroyImmediate
 * frees within the call. The message and input queues are guarded by a mutex; the rest of the
 * state has no lock.
 */
#include "platform/core/world.h"

#include <algorithm>

#include "platform/core/assert.h"
#include "platform/core/type_name.h"

namespace engine {

namespace {
World* g_current = nullptr;
// Takes the place of a scene's handle in sceneHandle_, so unloading that scene by its handle
// passes the object over.
constexpr int kPersistentScene = -1;
using Hook = void (Component::*)();
// The two tables, dispatch_ and Component::dispatchIndex_ share the index order of the enum below.
// Reordering one of them alone would run the wrong hook for a list.
constexpr Hook kDispatchHooks[3] = {&Component::Update, &Component::LateUpdate,
                                    &Component::FixedUpdate};
constexpr uint32_t kDispatchBits[3] = {kHookUpdate, kHookLateUpdate, kHookFixedUpdate};
enum { kUpdate = 0, kLateUpdate = 1, kFixedUpdate = 2 };
// Due times are sums of frame times in doubles: a timer due at 1.0 s fires on the frame whose
// time reads 0.9999999999 rather than one frame late.
constexpr double kDueTolerance = 1e-9;
// Hooks may start, destroy or create objects that need the same treatment in turn; a chain
// longer than this is a loop in game code (an object whose OnDestroy makes another like it),
// and what is left waits for the next frame instead of hanging this one.
constexpr int kMaxHookRounds = 16;
// Destroys due now may schedule more destroys due now (a parent's hook destroying others).
constexpr int kMaxDestroyRounds = 64;
}  // namespace

void LogHookException(const Component* c, const char* hook, const char* what) {
    if (!c) {
        Log::Write(
            LogType::Exception,
            fmt::format("Exception in {} of a component destroyed during it: {}", hook, what));
        return;
    }
    Log::Write(LogType::Exception,
               fmt::format("Exception in {}.{} on '{}': {}", c->typeName(), hook, c->name(), what));
}

template <class Pick>
void World::DestroyRootsWhere(Pick&& pick) {
    // Destroy hooks may create objects; those that match go in the next round.
    for (int round = 0; round < kMaxHookRounds; ++round) {
        // Roots are collected before any is destroyed, because the hooks may append to objects_
        // and invalidate the iteration. A root that an earlier destroy in the batch took along
        // reads as null below. Children need no entry of their own: they go with their root.
        std::vector<Ref<GameObject>> roots;
        for (auto& go : objects_)
            if (go && !go->destroying_ && !go->transform().parent() && pick(*go))
                roots.emplace_back(go.get());
        if (roots.empty()) return;
        for (auto& r : roots)
            if (GameObject* go = r.get()) DestroyObjectNow(*go);
    }
    Debug::LogError("Destroy hooks keep creating objects; some are left behind.");
}

namespace {
std::vector<World::SubsystemMaker>& StandardSubsystems() {
    // Built on first use, so registrations made by static initializers in other sources do not
    // depend on the order in which those run.
    static std::vector<World::SubsystemMaker> makers;
    return makers;
}
}  // namespace

// The constant result lets a namespace-scope variable's initializer do the registering. Worlds
// already constructed do not get the new subsystem.
bool World::MakeWithEveryWorld(SubsystemMaker make) {
    StandardSubsystems().push_back(make);
    return true;
}

World::World() : scenes_(*this) {
    // Only the first world becomes current by itself; a later one does so through MakeCurrent or
    // while its Frame runs. The makers therefore get the world as an argument.
    if (!g_current) g_current = this;
    for (SubsystemMaker make : StandardSubsystems()) make(*this);
}

// Objects go first, while the subsystems still exist, so that OnDisable and OnDestroy hooks can
// reach them. From here on Destroy is ignored, since every root is being taken anyway.
World::~World() {
    tearingDown_ = true;
    World* previous = g_current;
    g_current = this;  // hooks that run while tearing down still reach this world
    DestroyRootsWhere([](const GameObject&) { return true; });
    routines_.clear();
    delayedCalls_.clear();
    // Subsystems are freed from the back of their run order. Each is reset in place, leaving a
    // null entry, and the container is cleared only afterwards.
    for (auto it = subsystemOrder_.rbegin(); it != subsystemOrder_.rend(); ++it) {
        for (auto& [type, s] : subsystems_) {
            if (s.get() == *it) {
                s.reset();
                break;
            }
        }
    }
    subsystems_.clear();
    g_current = previous == this ? nullptr : previous;
}

World& World::current() {
    if (!g_current) throw std::logic_error("no engine world is current");
    return *g_current;
}

World* World::currentOrNull() {
    return g_current;
}
void World::MakeCurrent() {
    g_current = this;
}

// ---------------------------------------------------------------- objects

GameObject& World::CreateGameObject(std::string name, Transform* parent) {
    // The object is registered first and then hung under the parent with its local pose kept, so
    // it is placed relative to that parent.
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& go = *objects_.back();
    Register(go);
    if (parent) go.transform().SetParent(parent, false);
    return go;
}

void World::Register(GameObject& go) {
    // Holds only straight after the push_back, when the new object is the last element. FreeObject
    // and Compact rely on this index.
    go.slot_ = objects_.size() - 1;
    go.sceneHandle_ = scenes_.GetActiveScene().handle;
    // During construction the object waits on constructed_ for its hooks. Otherwise it counts as
    // awakened at once, and components attached later wake in OnComponentAttached.
    if (constructing())
        constructed_.emplace_back(&go);
    else
        go.awakened_ = true;
}

void World::OnComponentAttached(Component& c) {
    GameObject& go = c.gameObject();
    if (go.destroying_) {
        c.destroying_ = true;  // added by a destroy hook: it never wakes and goes with its object
        return;
    }
    AddToDispatch(c);
    if (constructing()) {
        // An object made in this build is already on the list from Register, so only awakened ones
        // are added. Two new parts list the object twice, which is harmless: the second pass finds
        // the components awoken and in step.
        if (go.awakened_) constructed_.emplace_back(&go);  // an existing object gets a new part
        return;
    }
    if (!go.activeInHierarchy_) return;
    // Awake may destroy the component or its whole object. The reference then reads null, and c
    // must not be touched again.
    Ref<Component> keep(&c);
    c.awoken_ = true;
    Guard(c, "Awake", [&] { c.Awake(); });
    if (keep) SyncEnabled(c);
}

void World::BeginConstruction() {
    ++constructionDepth_;
}

void World::EndConstruction() {
    // Builds nest, and only the outermost end releases the hooks: at depth 2 the first call just
    // lowers the count to 1. A call without a matching begin does nothing.
    if (constructionDepth_ == 0 || --constructionDepth_ > 0) return;
    // Taken off the member first, because a hook below may start a build of its own that fills
    // constructed_ again.
    auto built = std::move(constructed_);
    constructed_.clear();
    for (auto& r : built) {
        GameObject* go = r.get();
        if (!go) continue;
        go->awakened_ = true;
        // New objects that are active wake up; existing ones toggled during the build hear it now.
        if (go->activeInHierarchy_)
            ActivateHooks(*go);
        else
            DeactivateHooks(*go);
    }
}

// Brings each component through Awake and then OnEnable before the next one wakes. It walks a copy
// of references, since hooks may add or remove components; one added meanwhile is woken by
// OnComponentAttached or by the end of the build.
void World::ActivateHooks(GameObject& go) {
    go.awakened_ = true;
    std::vector<Ref<Component>> comps;
    comps.reserve(go.components_.size());
    for (auto& c : go.components_) comps.emplace_back(c.get());
    for (auto& r : comps) {
        Component* c = r.get();
        if (!c || c->destroying_) continue;
        if (!go.activeInHierarchy_) break;  // an earlier hook deactivated the object
        if (!c->awoken_) {
            // Set before the call, so that an Awake that switches its own object off and on again
            // does not run a second time.
            c->awoken_ = true;
            Guard(*c, "Awake", [&] { c->Awake(); });
            if (!r) continue;
        }
        SyncEnabled(*c);
    }
}

void World::DeactivateHooks(GameObject& go) {
    std::vector<Ref<Component>> comps;
    for (auto& c : go.components_) comps.emplace_back(c.get());
    for (auto& r : comps) {
        if (Component* c = r.get()) {
            // Deactivating the object ends its routines for good; activating it again does not
            // restart them. SyncEnabled on its own leaves routines alone.
            StopRoutinesOf(*c);
            SyncEnabled(*c);
        }
    }
}

// Compares what the component should be with what it was last told, and raises OnEnable or
// OnDisable only on a difference. Calling it repeatedly is therefore harmless.
void World::SyncEnabled(Component& c) {
    if (!c.awoken_) return;  // Awake comes first, from the activation hooks
    const bool want = c.enabled_ && c.gameObject_->activeInHierarchy_ && !c.destroying_;
    if (want == c.enableCalled_) return;
    // Recorded before the hook runs, so a hook that toggles the component re-enters with the right
    // state instead of raising the same hook again.
    c.enableCalled_ = want;
    if (want) {
        // A component toggled before its first Start can be queued twice; RunPendingStarts drops
        // the second entry by its started_ flag.
        if (!c.started_) pendingStart_.emplace_back(&c);
        Guard(c, "OnEnable", [&] { c.OnEnable(); });
    } else {
        Guard(c, "OnDisable", [&] { c.OnDisable(); });
    }
}

// Enters the component in the list of each per-frame hook named in its mask and records its place,
// so that removal needs no search.
void World::AddToDispatch(Component& c) {
    for (int l = 0; l < 3; ++l) {
        if (!(c.hookMask_ & kDispatchBits[l])) continue;
        c.dispatchIndex_[l] = int(dispatch_[l].items.size());
        dispatch_[l].items.push_back(&c);
    }
}

void World::RemoveFromDispatch(Component& c) {
    for (int l = 0; l < 3; ++l) {
        if (c.dispatchIndex_[l] < 0) continue;
        NBA_ASSERT(size_t(c.dispatchIndex_[l]) < dispatch_[l].items.size() &&
                   dispatch_[l].items[size_t(c.dispatchIndex_[l])] == &c);
        // Nulled rather than erased: RunDispatch may be walking this list, and erasing would shift
        // the entries behind it and make their recorded places wrong.
        dispatch_[l].items[size_t(c.dispatchIndex_[l])] = nullptr;
        ++dispatch_[l].holes;
        c.dispatchIndex_[l] = -1;
    }
}

void World::Destroy(Object* object, float delay) {
    if (!object || tearingDown_) return;
    if (dynamic_cast<Transform*>(object)) {
        Debug::LogError("Destroying the transform of '" +
                        static_cast<Transform*>(object)->gameObject().name() +
                        "' is not allowed; destroy its game object instead.");
        return;
    }
    // Only a game object due at once is flagged here. One with a delay stays unflagged while it
    // waits.
    if (auto* go = dynamic_cast<GameObject*>(object); go && delay <= 0.0f)
        go->pendingDestroy_ = true;
    // Due times are in scaled time: a delay of 2 s asked for at 10.0 falls due at 12.0 and does
    // not come nearer while the time scale is 0. A negative delay counts as none.
    pendingDestroy_.push_back({Ref<Object>(object), time_.time + std::max(0.0f, delay)});
}

// Runs the hooks and frees the memory before returning, so the caller's plain pointers to the
// target dangle afterwards. Unlike Destroy, it also works while the world is being torn down.
void World::DestroyImmediate(Object* object) {
    if (!object) return;
    ++immediateDestroys_;
    if (auto* go = dynamic_cast<GameObject*>(object))
        DestroyObjectNow(*go);
    else if (auto* c = dynamic_cast<Component*>(object))
        DestroyComponentNow(*c);
    else
        Debug::LogError("DestroyImmediate: this object cannot be destroyed on its own.");
}

void World::DontDestroyOnLoad(GameObject& object) {
    GameObject& root = object.transform().root().gameObject();
    if (&root != &object) {
        Debug::LogWarning("DontDestroyOnLoad only works for root objects; keeping the root '" +
                          root.name() + "' of '" + object.name() + "'.");
    }
    // The mark goes on the root because survivesLoads and the unload look only at the root's
    // handle; everything below follows it.
    root.sceneHandle_ = kPersistentScene;
}

bool World::survivesLoads(const GameObject& object) const {
    return object.transform().root().gameObject().sceneHandle_ == kPersistentScene;
}

// Searches linearly in creation order and returns the first active match, so of two active objects
// with the same name the older one is found. Inactive objects are skipped.
GameObject* World::Find(std::string_view name) const {
    for (const auto& go : objects_)
        if (go && go->activeInHierarchy() && go->name() == name) return go.get();
    return nullptr;
}

// Destroys what is due at this frame's time. Destroys that the hooks schedule without delay are
// due as well and go in a further round of the same call.
void World::ProcessDestroys() {
    const auto due = [this](const PendingDestroy& p) {
        return p.dueTime <= time_.time + kDueTolerance;
    };
    for (int round = 0; round < kMaxDestroyRounds &&
                        std::any_of(pendingDestroy_.begin(), pendingDestroy_.end(), due);
         ++round) {
        std::vector<Ref<Object>> now;
        std::vector<PendingDestroy> later;
        for (auto& p : pendingDestroy_) {
            if (due(p))
                now.push_back(p.target);
            else
                later.push_back(p);
        }
        // Put back before any hook runs, so that destroys scheduled by those hooks are appended to
        // the list and not overwritten.
        pendingDestroy_ = std::move(later);
        for (auto& r : now) {
            Object* o = r.get();
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o))
                DestroyObjectNow(*go);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyComponentNow(*c);
        }
    }
}

// Flags the whole subtree, parents before children, before any hook runs. A hook that destroys
// part of the subtree again then finds it already taken.
void World::MarkDoomed(GameObject& go, std::vector<Ref<GameObject>>& doomed) {
    if (go.destroying_) return;  // an outer destroy is already taking it
    go.destroying_ = true;
    doomed.emplace_back(&go);
    for (auto& c : go.components_) {
        c->destroying_ = true;
        StopRoutinesOf(*c);
    }
    for (Transform* child : go.transform().children()) MarkDoomed(child->gameObject(), doomed);
}

void World::RaiseDestroyHooks(const std::vector<Ref<GameObject>>& doomed, size_t begin,
                              size_t end) {
    // Components cannot leave a doomed object and those added to it stay asleep, so an index
    // walk sees every component that had hooks.
    for (size_t i = begin; i < end; ++i) {
        GameObject* go = doomed[i].get();
        if (!go) continue;
        for (size_t k = 0; k < go->components_.size(); ++k) {
            Component& c = *go->components_[k];
            if (!c.enableCalled_) continue;
            // Cleared before the call, so the hook is not raised again for this component.
            c.enableCalled_ = false;
            Guard(c, "OnDisable", [&] { c.OnDisable(); });
        }
    }
    // A separate pass, so each OnDisable in the range has run before the first OnDestroy: an
    // OnDestroy finds the other components already disabled.
    for (size_t i = begin; i < end; ++i) {
        GameObject* go = doomed[i].get();
        if (!go) continue;
        for (size_t k = 0; k < go->components_.size(); ++k) {
            Component& c = *go->components_[k];
            if (c.awoken_) Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
        }
    }
}

void World::DestroyObjectNow(GameObject& root) {
    if (root.destroying_) return;  // a hook destroying what is already being destroyed
    std::vector<Ref<GameObject>> doomed;
    MarkDoomed(root, doomed);
    // Disable everything that was enabled, then let every awoken component say goodbye. Objects
    // that those hooks hang under a doomed object go with it, after their own goodbyes.
    size_t hooked = 0;
    // With three doomed objects whose hooks add one child, round one covers entries 0 to 2 and
    // marks the child as entry 3. Round two raises hooks for entry 3 alone, finds nothing new, and
    // the loop ends.
    for (int round = 0; round < kMaxHookRounds && hooked < doomed.size(); ++round) {
        const size_t end = doomed.size();
        RaiseDestroyHooks(doomed, hooked, end);
        hooked = end;
        // Looks through earlier entries again as well, since a late hook may hang a child under
        // any of them. MarkDoomed ignores those already taken and descends by itself, so the old
        // end is enough.
        for (size_t i = 0; i < end; ++i)
            if (GameObject* go = doomed[i].get())
                for (Transform* child : go->transform().children())
                    MarkDoomed(child->gameObject(), doomed);
    }
    if (hooked < doomed.size())
        Debug::LogError("Destroying '" + root.name() +
                        "': its destroy hooks keep creating children; the "
                        "last ones are freed without hooks.");
    // Let go of the hierarchy before any memory goes: hooks may have moved doomed objects under
    // objects that stay, and objects destroyed by an outer destroy may still hang below.
    for (auto& r : doomed)
        if (GameObject* go = r.get()) go->transform().DetachFromParent();
    for (auto& r : doomed) {
        GameObject* go = r.get();
        if (!go) continue;
        // Children still attached here belong to another destroy. Clearing their parent keeps them
        // from pointing at the memory about to be freed.
        for (Transform* child : go->transform().children()) child->parent_ = nullptr;
        go->transform().children_.clear();
        FreeObject(*go);
    }
}

void World::FreeObject(GameObject& go) {
    for (auto& c : go.components_) {
        // Must come before the object is freed, because the dispatch lists hold plain pointers to
        // its components.
        RemoveFromDispatch(*c);
        StopRoutinesOf(*c);
    }
    const size_t slot = go.slot_;
    // The emptied slot stays until Compact, so the slot_ of the other objects remains valid.
    objects_[slot].reset();  // also frees its transform and components
    ++objectHoles_;
}

// Flags the component first, so a hook that destroys it again returns at once, then runs
// OnDisable, OnDestroy and the removal from its object.
void World::DestroyComponentNow(Component& c) {
    if (c.destroying_) return;
    Ref<Component> keep(&c);
    c.destroying_ = true;
    StopRoutinesOf(c);
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        Guard(c, "OnDisable", [&] { c.OnDisable(); });
    }
    if (c.awoken_) Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
    // A hook may have destroyed the whole object, and this component with it; then nothing is left
    // to remove.
    if (!keep) return;
    RemoveFromDispatch(c);
    auto& comps = c.gameObject_->components_;
    auto it = std::find_if(comps.begin(), comps.end(), [&](auto& p) { return p.get() == &c; });
    // Erasing frees the component, so nothing may use c after this.
    if (it != comps.end()) comps.erase(it);
}

void World::UnloadSceneObjects(int sceneHandle) {
    // Remembered and restored because a destroy hook may unload another scene inside this unload;
    // GoingWithItsScene must then answer for the outer one again.
    const std::optional<int> outer = unloadingScene_;
    unloadingScene_ = sceneHandle;
    DestroyRootsWhere([&](const GameObject& go) { return go.sceneHandle_ == sceneHandle; });
    unloadingScene_ = outer;
}

void World::NoteMoved(Transform& t) {
    movedTransforms_.push_back(&t);
    // The place is stored plus one: the first transform gets 1, which leaves 0 to mean that it is
    // off the list.
    t.movedSlot_ = movedTransforms_.size();
}

void World::ForgetMoved(Transform& t) {
    // Leaves a null in place so that the stored places of the others stay right.
    movedTransforms_[t.movedSlot_ - 1] = nullptr;
    t.movedSlot_ = 0;
}

// Hands over the list and lets each transform be noted again. Entries may be null, for transforms
// forgotten since they were noted, and the caller has to skip them. The swap also gives the
// caller's emptied buffer back for reuse.
void World::TakeMovedTransforms(std::vector<Transform*>& moved) {
    moved.clear();
    moved.swap(movedTransforms_);
    for (Transform* t : moved)
        if (t) t->movedSlot_ = 0;
}

bool World::GoingWithItsScene(const GameObject& object) const {
    if (tearingDown_) return true;
    return unloadingScene_ &&
           object.transform().root().gameObject().sceneHandle_ == *unloadingScene_;
}

void World::Compact() {
    // Every freed object and dispatch entry left a hole it counted; each survivor learns its
    // new place.
    if (objectHoles_ > 0) {
        const size_t removed = std::erase_if(objects_, [](const auto& p) { return !p; });
        NBA_ASSERT(removed == objectHoles_);
        for (size_t i = 0; i < objects_.size(); ++i) {
            NBA_ASSERT(objects_[i]->slot_ >= i);  // only moves towards the front
            objects_[i]->slot_ = i;
        }
        objectHoles_ = 0;
    }
    for (int l = 0; l < 3; ++l) {
        DispatchList& d = dispatch_[l];
        if (d.holes == 0) continue;
        const size_t removed = std::erase(d.items, nullptr);
        NBA_ASSERT(removed == d.holes);
        // Order is kept: in a list of A, null, B, the entry B moves from place 2 to place 1 and
        // records that. A stale place would make RemoveFromDispatch null another component's
        // entry.
        for (size_t i = 0; i < d.items.size(); ++i) {
            NBA_ASSERT(d.items[i]->dispatchIndex_[l] >= int(i));
            d.items[i]->dispatchIndex_[l] = int(i);
        }
        d.holes = 0;
    }
}

// ---------------------------------------------------------------- frame

void World::Frame(float unscaledDeltaTime) {
    World* previous = g_current;
    g_current = this;
    const float dt = std::max(0.0f, unscaledDeltaTime);
    ++time_.frameCount;
    time_.unscaledDeltaTime = dt;
    time_.unscaledTime += dt;
    // The cap applies before the scale, and only to scaled time. With the default cap, a 2 s stall
    // at scale 0.5 gives a deltaTime of about 0.167 s, while unscaledTime moves the full 2 s.
    time_.deltaTime = std::min(dt, time_.maximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;

    DeliverMessages();
    ForEachSubsystem([](Subsystem& s) { s.Input(); });
    // Components get their Start before the first physics step can call their FixedUpdate.
    RunPendingStarts();

    if (time_.timeScale > 0.0f && time_.fixedDeltaTime > 0.0f) {
        time_.fixedAccumulator += time_.deltaTime;
        const double step = time_.fixedDeltaTime;
        while (TimeState::StepDue(time_.fixedAccumulator, step)) {
            // What is left over carries to the next frame: 0.05 s with 0.02 s steps gives two
            // steps and leaves 0.01 s. At the default cap and scale 1, a frame starting with an
            // empty accumulator runs at most 16 such steps.
            time_.fixedAccumulator -= step;
            time_.fixedTime += step;
            // Makes Time::time and Time::deltaTime read the step's values, for FixedUpdate and the
            // physics step alike.
            time_.inFixedStep = true;
            RunDispatch(kFixedUpdate, "FixedUpdate");
            ForEachSubsystem([&](Subsystem& s) { s.PhysicsStep(float(step)); });
            time_.inFixedStep = false;
        }
    }

    // Run again for components enabled during the physics steps, so that they have started before
    // this frame's Update.
    RunPendingStarts();
    RunDispatch(kUpdate, "Update");
    RunRoutines();
    RunDelayedCalls();
    ForEachSubsystem([&](Subsystem& s) { s.Navigation(time_.deltaTime); });
    ForEachSubsystem([&](Subsystem& s) { s.Animation(time_.deltaTime); });
    RunDispatch(kLateUpdate, "LateUpdate");
    ForEachSubsystem([](Subsystem& s) { s.Render(); });
    // Comes after Render, so an object destroyed in Update still gets its LateUpdate and is
    // present when the frame is drawn.
    ProcessDestroys();
    scenes_.ProcessPendingLoad();
    ForEachSubsystem([](Subsystem& s) { s.EndOfFrame(); });
    Compact();
    // When no world was current before, this one stays current after the frame.
    if (previous) g_current = previous;
}

void World::RunPendingStarts() {
    for (int round = 0; round < kMaxHookRounds && !pendingStart_.empty(); ++round) {
        // Taken as a batch because a Start may enable further components, which queue for the next
        // round.
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& r : batch) {
            Component* c = r.get();
            // A component that is disabled by now is dropped without being started. It is not
            // lost: SyncEnabled queues it again the next time it is enabled.
            if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            Guard(*c, "Start", [&] { c->Start(); });
        }
    }
}

void World::RunDispatch(int list, const char* hook) {
    const Hook fn = kDispatchHooks[list];
    // The size is fixed beforehand, so components appended by a hook wait for the next frame. The
    // entry is read anew by index each time, since appending may move the storage and a destroy
    // may null it.
    const size_t n = dispatch_[list].items.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = dispatch_[list].items[i];
        if (!c || !c->started_ || !c->isActiveAndEnabled()) continue;
        Guard(*c, hook, [&] { (c->*fn)(); });
    }
}

void World::DeliverMessages() {
    std::vector<Message> batch;
    {
        std::lock_guard lock(messageMutex_);
        // The lock is held only for the swap. Handlers run without it and may post messages
        // themselves, which are delivered in the next frame.
        batch.swap(messages_);
    }
    for (auto& m : batch) {
        GameObject* go = Find(m.objectName);
        if (!go) {
            Debug::LogWarning("Engine message '" + m.method + "' for unknown object '" +
                              m.objectName + "' ignored.");
            continue;
        }
        if (!go->SendMessage(m.method, m.argument.value_or(std::string()), false)) {
            Debug::LogWarning("Engine message '" + m.method + "': object '" + m.objectName +
                              "' has no such method; ignored.");
        }
    }
}

void World::PostMessage(std::string objectName, std::string method,
                        std::optional<std::string> argument) {
    std::lock_guard lock(messageMutex_);
    messages_.push_back({std::move(objectName), std::move(method), std::move(argument)});
}

void World::PushInputEvent(InputEvent event) {
    // Nothing drains the queue in a world without an input library; keep it bounded there.
    constexpr size_t kMaxQueuedInput = 4096;
    std::lock_guard lock(messageMutex_);
    // At the limit the oldest event makes room, so the newest 4096 are kept.
    if (inputEvents_.size() >= kMaxQueuedInput) inputEvents_.erase(inputEvents_.begin());
    inputEvents_.push_back(std::move(event));
}

std::vector<InputEvent> World::TakeInputEvents() {
    std::lock_guard lock(messageMutex_);
    std::vector<InputEvent> out;
    out.swap(inputEvents_);
    return out;
}

// ---------------------------------------------------------------- routines

RoutineHandle World::StartRoutine(Component& owner, Routine routine) {
    if (!routine.valid()) {
        Debug::LogError("StartCoroutine on '" + owner.name() + "': the routine is empty.");
        return {};
    }
    if (!owner.gameObject().activeInHierarchy() || owner.destroying_) {
        Debug::LogError("Coroutine couldn't be started because the game object '" + owner.name() +
                        "' is inactive!");
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.release();
    state->owner = &owner;
    state->handle.promise().state = state.get();
    // Listed before the first resume. If that happens inside RunRoutines, the new entry lies
    // beyond the count taken there and is not visited in that pass.
    routines_.push_back(state);
    std::erase_if(owner.routines_, [](const auto& w) { return w.expired(); });
    owner.routines_.push_back(state);

    ResumeRoutine(state);  // runs synchronously up to its first wait, like the usual engines
    return RoutineHandle(state);
}

namespace {
// Logs what routine code threw; `owner` is null when that code destroyed it.
void LogThrown(const Component* owner, const char* where, const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        LogHookException(owner, where, e.what());
    } catch (...) {
        LogHookException(owner, where, "unknown exception");
    }
}
}  // namespace

void World::ResumeRoutine(const std::shared_ptr<RoutineState>& s) {
    const Ref<Component> owner(s->owner);  // the routine may destroy its own object, then throw
    // Cleared so that the finished wait is not tested again; a routine that sets no new one is
    // resumed in the next frame.
    s->handle.promise().wait = RoutineWait{};
    s->running = true;
    // Limits a routine to one resume per frame from RunRoutines: one started in the Update of
    // frame 10 runs up to its first wait at once, is skipped later in frame 10 and is looked at
    // again in frame 11.
    s->lastResumeFrame = time_.frameCount;
    s->handle.resume();
    s->running = false;
    auto& promise = s->handle.promise();
    if (promise.exception) {
        LogThrown(owner.get(), "routine", promise.exception);
        promise.exception = nullptr;
        StopRoutine(s);
    } else if (s->handle.done() || s->cancelled) {
        StopRoutine(s);
    }
}

// Stops the child a routine waits on before the routine itself, and frees the coroutine frame.
// Calling it again on a finished routine does nothing.
void World::StopRoutine(const std::shared_ptr<RoutineState>& state) {
    if (!state || state->finished) return;
    state->cancelled = true;
    if (state->handle) {
        auto& wait = state->handle.promise().wait;
        if (wait.kind == RoutineWait::Kind::Child && wait.child) StopRoutine(wait.child);
    }
    // A coroutine frame must not be destroyed while its code is executing. The cancelled flag
    // makes ResumeRoutine or TestCondition finish the job when the call returns.
    if (state->running) return;  // it stops itself; finished once its resume returns
    state->finished = true;
    if (state->handle) {
        state->handle.destroy();
        state->handle = {};
    }
}

void World::StopRoutinesOf(Component& c) {
    // Moved out first, because destroying a coroutine frame runs the destructors of its locals,
    // and that code may reach this component's list.
    auto routines = std::move(c.routines_);
    c.routines_.clear();
    for (auto& w : routines)
        if (auto s = w.lock()) StopRoutine(s);
}

bool World::TestCondition(const std::shared_ptr<RoutineState>& s) {
    // The condition is game code and may stop this very routine: the routine counts as running
    // meanwhile, so that its frame (and the condition with it) lives until the call returns.
    const Ref<Component> owner(s->owner);
    s->running = true;
    bool ready = false;
    try {
        ready = s->handle.promise().wait.condition();
    } catch (...) {
        LogThrown(owner.get(), "routine condition", std::current_exception());
        s->cancelled = true;
    }
    s->running = false;
    if (s->cancelled) StopRoutine(s);
    return ready && !s->finished;
}

void World::RunRoutines() {
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        // A copy of the shared pointer, since a resumed routine may start others and make
        // routines_ move its storage.
        std::shared_ptr<RoutineState> s = routines_[i];
        if (s->finished || s->lastResumeFrame >= time_.frameCount) continue;
        RoutineWait& wait = s->handle.promise().wait;
        bool ready = false;
        switch (wait.kind) {
            case RoutineWait::Kind::None:
            case RoutineWait::Kind::NextFrame:
                ready = true;
                break;
            case RoutineWait::Kind::ScaledTime:
                ready = time_.time >= wait.until - kDueTolerance;
                break;
            case RoutineWait::Kind::UnscaledTime:
                ready = time_.unscaledTime >= wait.until - kDueTolerance;
                break;
            case RoutineWait::Kind::Condition:
                ready = TestCondition(s);
                // The condition threw or stopped the routine, so its frame is gone and the wait
                // reference with it.
                if (s->finished) continue;
                break;
            case RoutineWait::Kind::Child:
                // Any end of the child counts, including an exception or a stop from outside, so
                // the waiting routine goes on in those cases too.
                ready = !wait.child || wait.child->finished;
                break;
        }
        if (ready) ResumeRoutine(s);
    }
    std::erase_if(routines_, [](const auto& s) { return s->finished; });
}

// ---------------------------------------------------------------- delayed calls

void World::ScheduleInvoke(Component& owner, std::string method, float delay, float repeatRate) {
    // The current frame number is stored so that even a delay of 0 waits for a later frame. A
    // repeat rate of 0 or less means a single call.
    delayedCalls_.push_back({Ref<Component>(&owner), std::move(method),
                             time_.time + double(std::max(0.0f, delay)), repeatRate,
                             time_.frameCount});
}

void World::CancelInvokes(const Component& owner, std::string_view method) {
    // Entries are emptied, not erased, because a called method may cancel while RunDelayedCalls is
    // walking the list. An empty method name matches all of the owner's calls.
    for (auto& d : delayedCalls_)
        if (d.target.get() == &owner && (method.empty() || d.method == method)) d.target.reset();
}

bool World::IsInvoking(const Component& owner, std::string_view method) const {
    for (const auto& d : delayedCalls_)
        if (d.target.get() == &owner && (method.empty() || d.method == method)) return true;
    return false;
}

void World::RunDelayedCalls() {
    const size_t n = delayedCalls_.size();
    for (size_t i = 0; i < n; ++i) {
        if (!delayedCalls_[i].target) continue;
        DelayedCall& d = delayedCalls_[i];
        if (time_.time < d.due - kDueTolerance || d.scheduledFrame >= time_.frameCount) continue;
        Component* target = d.target.get();
        // Copied because the method called below may schedule another call, which can move the
        // storage and leave d dangling; d is not used after the call.
        const std::string method = d.method;
        // The entry is settled before the call, so the method can cancel its own repeat. The next
        // time counts from the due time and not from now: due at 1.0, repeating every 0.5 and run
        // at 1.02, it is next due at 1.5.
        if (d.repeat > 0.0f)
            d.due += d.repeat;
        else
            d.target.reset();
        if (!target->HasMethod(method)) {
            Debug::LogError("Trying to Invoke method: " + target->typeName() + "." + method +
                            " couldn't be called.");
            continue;
        }
        Guard(*target, method.c_str(), [&] { target->CallMethod(method); });
    }
    std::erase_if(delayedCalls_, [](const DelayedCall& d) { return !d.target; });
}

// ---------------------------------------------------------------- free functions

GameObject& CreateGameObject(std::string name, Transform* parent) {
    // These wrappers act on the current world, which for a hook run by Frame is the world running
    // it. World::current() throws when there is none.
    return World::current().CreateGameObject(std::move(name), parent);
}
void Destroy(Object* object, float delay) {
    World::current().Destroy(object, delay);
}
void DestroyImmediate(Object* object) {
    World::current().DestroyImmediate(object);
}
void DontDestroyOnLoad(GameObject& object) {
    World::current().DontDestroyOnLoad(object);
}

}  // namespace engine
