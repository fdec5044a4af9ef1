#pragma once
// Ref<T>: a weak handle to an engine-owned object. It reads empty once the target is destroyed.
#include <concepts>
#include <cstddef>
#include <memory>
#include <typeinfo>

#include "platform/core/object.h"

namespace engine {

[[noreturn]] void ThrowMissingReference(const std::type_info& type);

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle_(target ? static_cast<const Object*>(target)->handle() : nullptr) {}
    Ref(T& target) : handle_(static_cast<const Object&>(target).handle()) {}
    template <class U>
    requires std::derived_from<U, T> Ref(const Ref<U>& other) : handle_(other.handle_) {}

    // The target, or nullptr once it is destroyed.
    T* get() const {
        if (!handle_ || !handle_->object) return nullptr;
        if constexpr (std::is_same_v<T, Object>) {
            return handle_->object;
        } else {
            return static_cast<T*>(handle_->object);
        }
    }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    explicit operator bool() const { return get() != nullptr; }

    // Same target, by identity (two empty handles are equal, like two nulls).
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return get_object() == o.get_object();
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }

    // A handle to the same target seen as another type; empty if it is not one.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get_object()));
    }

    void reset() { handle_.reset(); }

    Object* get_object() const { return handle_ ? handle_->object : nullptr; }

private:
    template <class U>
    friend class Ref;

    T& Checked() const {
        T* p = get();
        if (!p) ThrowMissingReference(typeid(T));
        return *p;
    }

    std::shared_ptr<ObjectHandle> handle_;
};

template <class T>
Ref<T> MakeRef(T* p) {
    return Ref<T>(p);
}

}  // namespace engine
