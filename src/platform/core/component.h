#pragma once
// Component: the unit of behaviour on a scene object. Override the hooks you need, as public
// members; the engine notices which of Update, LateUpdate and FixedUpdate a class overrides and
// dispatches only those.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/assert.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace engine {

class GameObject;
class Transform;
class World;
// Defined by the physics and rendering libraries; declared here for the contact and camera hooks.
class Collider;
struct Collision;
struct ControllerColliderHit;
class RenderTexture;
struct HookCall;

enum HookBits : uint32_t {
    kHookUpdate = 1u << 0,
    kHookLateUpdate = 1u << 1,
    kHookFixedUpdate = 1u << 2,
    kHookRenderImage = 1u << 3,
};

class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject& gameObject() const {
        NBA_ASSERT(gameObject_);
        return *gameObject_;
    }
    Transform& transform() const;
    // The object's name and tag (a component has no name of its own).
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Contact hooks, raised by the physics library.
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit&) {}
    // Camera hooks, raised on the components of a camera's object by the renderer.
    virtual void OnPreRender() {}
    virtual void OnPostRender() {}
    // Post-processing: read source, write destination. Only classes that override it take part.
    virtual void OnRenderImage(RenderTexture& /*source*/, RenderTexture& /*destination*/) {}
    // Raised on the components of a renderer's object when a camera is about to draw it.
    virtual void OnWillRenderObject() {}
    // Raised on the components of an object whose layer changed (the physics library refilters
    // the pairs of its colliders).
    virtual void OnLayerChanged() {}

    // Routines: C++20 coroutines resumed once per frame; stopped when the object is
    // deactivated or destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    // Methods callable by name: delayed calls, engine messages and SendMessage.
    using Method = std::function<void(const std::string& argument)>;
    void RegisterMethod(std::string name, std::function<void()> method);
    void RegisterMethod(std::string name, Method method);
    // Runs a registered method; false when this component has none of that name.
    bool CallMethod(std::string_view name, const std::string& argument = {});
    bool HasMethod(std::string_view name) const;

    // Delayed calls by method name, in scaled time; they run even while the object is inactive.
    void Invoke(std::string_view method, float delaySeconds);
    void InvokeRepeating(std::string_view method, float delaySeconds, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking(std::string_view method) const;

    uint32_t hookMask() const { return hookMask_; }
    // Engine components that physics looks for among an object's components whenever the object
    // moves say what they are, so that the search needs no dynamic_cast per component.
    enum class Kind : uint8_t { Other, Rigidbody, Collider };
    Kind kind() const { return kind_; }
    // The class name, for log lines.
    std::string typeName() const;

protected:
    void set_kind(Kind kind) { kind_ = kind; }

private:
    friend class GameObject;
    friend class World;
    friend bool StillReceives(const Component& c, const HookCall& call);

    GameObject* gameObject_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroying_ = false;
    uint32_t hookMask_ = 0;
    Kind kind_ = Kind::Other;
    int dispatchIndex_[3] = {-1, -1, -1};
    std::vector<std::pair<std::string, Method>> methods_;
    std::vector<std::weak_ptr<RoutineState>> routines_;
};

}  // namespace engine
