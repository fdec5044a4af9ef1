/*
 * Binds a component to its owner and passes most requests on, to the game object for identity and
 * to its world for enabling, routines and delayed calls. The component itself keeps its flags, its
 * table of methods callable by name and weak references to its routines. Delayed calls go to the
 * world by name, not as a function.
 */
#include "platform/core/component.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_name.h"
#include "platform/core/world.h"

namespace engine {

// The owner comes from a global that must be set while the constructor runs, so derived classes
// need no owner parameter. Constructing a component without it throws.
Component::Component() : gameObject_(detail::g_constructingOwner) {
    if (!gameObject_) {
        throw std::logic_error("components are created with GameObject::AddComponent");
    }
}

Component::~Component() {
    InvalidateHandles();
}

Transform& Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::name() const {
    return gameObject_->name();
}
const std::string& Component::tag() const {
    return gameObject_->tag();
}
bool Component::CompareTag(std::string_view t) const {
    return gameObject_->CompareTag(t);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_->activeInHierarchy() && !destroying_;
}

void Component::set_enabled(bool enabled) {
    // Setting the same value again stops here, so the world is told of real changes only, and
    // after the flag has its new value.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    gameObject_->world().SyncEnabled(*this);
}

std::string Component::typeName() const {
    return ShortTypeName(typeid(*this));
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    return gameObject_->world().StartRoutine(*this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& handle) {
    if (auto s = handle.lock()) gameObject_->world().StopRoutine(s);
}

void Component::StopAllCoroutines() {
    // The loop walks a copy, so it stays valid if stopping a routine changes routines_. Routines
    // already gone fail to lock and are skipped.
    auto routines = routines_;
    for (auto& w : routines)
        if (auto s = w.lock()) gameObject_->world().StopRoutine(s);
    routines_.clear();
}

void Component::RegisterMethod(std::string name, std::function<void()> method) {
    // Wrapped to take an argument and drop it, so that one table serves both kinds of method.
    RegisterMethod(std::move(name), Method([m = std::move(method)](const std::string&) { m(); }));
}

void Component::RegisterMethod(std::string name, Method method) {
    // Names are unique: registering one again replaces its method.
    for (auto& [n, m] : methods_) {
        if (n == name) {
            m = std::move(method);
            return;
        }
    }
    methods_.emplace_back(std::move(name), std::move(method));
}

bool Component::HasMethod(std::string_view name) const {
    for (const auto& [n, m] : methods_)
        if (n == name) return true;
    return false;
}

bool Component::CallMethod(std::string_view name, const std::string& argument) {
    for (auto& [n, m] : methods_) {
        if (n == name) {
            // Registering may move the table's storage or replace this very entry, which would
            // destroy the function while it runs.
            Method copy = m;  // the method may register others
            copy(argument);
            return true;
        }
    }
    return false;
}

void Component::Invoke(std::string_view method, float delaySeconds) {
    // The negative rate marks a single call; InvokeRepeating lets only positive rates through, so
    // the two cannot be confused.
    gameObject_->world().ScheduleInvoke(*this, std::string(method), delaySeconds, -1.0f);
}

void Component::InvokeRepeating(std::string_view method, float delaySeconds, float repeatRate) {
    // Written as a negation so that NaN is refused along with zero and negative rates.
    if (!(repeatRate > 0.0f)) {
        Debug::LogError("InvokeRepeating: repeat rate must be positive for '" +
                        std::string(method) + "'");
        return;
    }
    gameObject_->world().ScheduleInvoke(*this, std::string(method), delaySeconds, repeatRate);
}

void Component::CancelInvoke() {
    gameObject_->world().CancelInvokes(*this, {});
}
void Component::CancelInvoke(std::string_view method) {
    // An empty name is what CancelInvoke() passes to the world, so it is dropped here and cannot
    // act as that call.
    if (!method.empty()) gameObject_->world().CancelInvokes(*this, method);
}
bool Component::IsInvoking(std::string_view method) const {
    return gameObject_->world().IsInvoking(*this, method);
}

}  // namespace engine
