#pragma once
// A scene object: name, tag, layer, active flag, transform and components.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/assert.h"
#include "platform/core/component.h"
#include "platform/core/transform.h"

namespace engine {

class World;

class GameObject final : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    World& world() const {
        NBA_ASSERT(world_);
        return *world_;
    }
    Transform& transform() const { return *transform_; }

    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void set_layer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Raises OnEnable/OnDisable on this object and its children whose state changes.
    void SetActive(bool active);

    // Adds a component; outside a template or scene build, Awake and OnEnable run at once when
    // the object is active.
    template <class T, class... Args>
    requires std::derived_from<T, Component> T& AddComponent(Args&&... args);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Depth first, this object included; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the named method on every component that registered it; logs when none did and a
    // receiver was required.
    bool SendMessage(std::string_view method, const std::string& argument = {},
                     bool requireReceiver = true);

    // Whether the object has been handed to Destroy and waits for the end of the frame.
    bool pendingDestroy() const { return pendingDestroy_; }
    // Whether it is being destroyed now: its destroy hooks are running (also while its scene
    // unloads or the world ends).
    bool destroying() const { return destroying_; }

    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class World;
    friend class Transform;

    void AttachComponent(std::unique_ptr<Component> c, uint32_t hookMask);
    void OnParentChanged();
    // Recomputes activeInHierarchy below this object and collects those whose state flipped.
    void RefreshActive(bool parentActive, std::vector<GameObject*>& flipped);
    void RaiseActivationHooks(const std::vector<GameObject*>& flipped);

    World* world_;
    std::unique_ptr<Transform> transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool pendingDestroy_ = false;
    bool destroying_ = false;  // its destroy hooks are running or have run; freed right after
    bool awakened_ = false;    // the engine has run the activation hooks at least once
    int sceneHandle_ = 0;
    size_t slot_ = 0;
};

namespace detail {
// The owner for the component being constructed, so constructors may use gameObject().
extern thread_local GameObject* g_constructingOwner;

template <class T>
constexpr uint32_t HookMaskOf() {
    uint32_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
        mask |= kHookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
        mask |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnRenderImage),
                                  void (Component::*)(RenderTexture&, RenderTexture&)>)
        mask |= kHookRenderImage;
    return mask;
}
}  // namespace detail

template <class T, class... Args>
requires std::derived_from<T, Component> T& GameObject::AddComponent(Args&&... args) {
    GameObject* previous = detail::g_constructingOwner;
    detail::g_constructingOwner = this;
    std::unique_ptr<T> c;
    try {
        c = std::make_unique<T>(std::forward<Args>(args)...);
    } catch (...) {
        detail::g_constructingOwner = previous;
        throw;
    }
    detail::g_constructingOwner = previous;
    T& ref = *c;
    AttachComponent(std::move(c), detail::HookMaskOf<T>());
    return ref;
}

template <class T>
T* GameObject::GetComponent() const {
    if constexpr (std::is_same_v<T, Transform>) {
        return transform_.get();
    } else {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    if constexpr (std::is_same_v<T, Transform>) {
        out.push_back(transform_.get());
    } else {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
        if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_->children())
        for (T* t : child->gameObject().GetComponentsInChildren<T>(includeInactive))
            out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (Transform* t = transform_.get(); t; t = t->parent())
        if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}

// Component forwarding, defined here where GameObject is complete.
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool inc) const {
    return gameObject_->GetComponentInChildren<T>(inc);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool inc) const {
    return gameObject_->GetComponentsInChildren<T>(inc);
}

}  // namespace engine
