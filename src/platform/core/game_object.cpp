/*
 * Keeps the active state of scene objects consistent down the transform tree, and handles layers,
 * messages and tag lookup. SetActive and OnParentChanged share one path: RefreshActive first
 * updates the flags of the whole subtree and collects the objects that flipped, then
 * RaiseActivationHooks has the world run their hooks. Hooks therefore see settled flags.
 */
#include "platform/core/game_object.h"

#include "platform/core/hook_delivery.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace engine {

namespace detail {
// AddComponent restores the previous value afterwards, so a component constructor that adds a
// component elsewhere gets its own owner back.
thread_local GameObject* g_constructingOwner = nullptr;
}

GameObject::GameObject(World& world, std::string name) : world_(&world) {
    set_name(std::move(name));
    transform_ = std::make_unique<Transform>(*this);
}

GameObject::~GameObject() {
    InvalidateHandles();
}

void GameObject::set_layer(int layer) {
    if (layer < 0 || layer > 31) {
        Debug::LogError(
            "A game object can only be in one layer. The layer needs to be in the range "
            "[0...31], got " +
            std::to_string(layer) + " for '" + name() + "'");
        return;
    }
    if (layer == layer_) return;
    layer_ = layer;
    // Indexed, with the size read each time, because a hook that adds a component may reallocate
    // the vector.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->OnLayerChanged();
}

void GameObject::AttachComponent(std::unique_ptr<Component> c, uint32_t hookMask) {
    c->hookMask_ = hookMask;
    // Taken before the move empties the pointer; the component itself stays at the same address.
    Component& ref = *c;
    components_.push_back(std::move(c));
    world_->OnComponentAttached(ref);
}

// Parents are listed before their children. A child whose own flag is off stays inactive whatever
// its parent does, so it is not listed.
void GameObject::RefreshActive(bool parentActive, std::vector<GameObject*>& flipped) {
    const bool now = parentActive && activeSelf_;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        flipped.push_back(this);
    }
    for (Transform* child : transform_->children()) child->gameObject().RefreshActive(now, flipped);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Transform* parent = transform_->parent();
    std::vector<GameObject*> flipped;
    // A root has no parent to hold it back, so it counts as having an active one.
    RefreshActive(parent ? parent->gameObject().activeInHierarchy_ : true, flipped);
    RaiseActivationHooks(flipped);
}

void GameObject::RaiseActivationHooks(const std::vector<GameObject*>& flipped) {
    if (world_->constructing()) {
        // The construction scope raises the hooks when it ends; new objects are listed already.
        for (GameObject* go : flipped)
            if (go->awakened_) world_->constructed_.emplace_back(go);
        return;
    }
    // Hooks may destroy or toggle objects, so hold handles and recheck each one.
    std::vector<Ref<GameObject>> refs(flipped.begin(), flipped.end());
    for (auto& r : refs) {
        GameObject* go = r.get();
        if (!go) continue;
        // Reads the state as it is now: an earlier hook may have toggled this object since it was
        // listed.
        if (go->activeInHierarchy_)
            world_->ActivateHooks(*go);
        else
            world_->DeactivateHooks(*go);
    }
}

void GameObject::OnParentChanged() {
    Transform* parent = transform_->parent();
    std::vector<GameObject*> flipped;
    RefreshActive(parent ? parent->gameObject().activeInHierarchy_ : true, flipped);
    // Only a new root takes the active scene's handle; under a parent the stored handle is left as
    // it was. This happens before the hooks run.
    if (!parent) sceneHandle_ = world_->scenes().GetActiveScene().handle;
    RaiseActivationHooks(flipped);
}

bool GameObject::SendMessage(std::string_view method, const std::string& argument,
                             bool requireReceiver) {
    const HookCall call{
        .hook = "SendMessage", .receivers = HookReceivers::Registered, .method = method};
    const int heard =
        DeliverHook(*this, call, [&](Component& c) { c.CallMethod(method, argument); });
    // A missing receiver gives false either way; requireReceiver only decides whether it is also
    // logged.
    if (heard == 0 && requireReceiver) {
        Debug::LogError("SendMessage " + std::string(method) + " has no receiver on '" + name() +
                        "'");
    }
    return heard > 0;
}

GameObject* GameObject::Find(std::string_view name) {
    return World::current().Find(name);
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    World::current().ForEachObject([&](GameObject& go) {
        // The walk goes on after a match, so the check on found keeps the first one.
        if (!found && go.activeInHierarchy() && go.CompareTag(tag)) found = &go;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    World::current().ForEachObject([&](GameObject& go) {
        if (go.activeInHierarchy() && go.CompareTag(tag)) out.push_back(&go);
    });
    return out;
}

}  // namespace engine
