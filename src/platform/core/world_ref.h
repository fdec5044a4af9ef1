#pragma once
// A static reference that each world holds for itself, as a manager's `instance` is: read and
// written through the world (the current one; on assignment, the target's own), so two worlds in
// one process each see their own, and a world's reference goes with the world or its target.
// It reads as a Ref<T> does.
#include <cstddef>

#include "platform/core/ref.h"
#include "platform/core/world.h"

namespace engine {

template <class T>
class WorldRef {
public:
    WorldRef() = default;
    WorldRef(const WorldRef&) = delete;
    WorldRef& operator=(const WorldRef&) = delete;

    // This world's target, or nullptr (none set, destroyed, or no world at all).
    T* get() const {
        World* world = World::currentOrNull();
        if (!world) return nullptr;
        const Ref<Object>* slot = world->FindInstanceSlot(this);
        return slot ? static_cast<T*>(slot->get()) : nullptr;
    }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }

    WorldRef& operator=(T* target) {
        World* world = target ? &target->gameObject().world() : World::currentOrNull();
        if (world) world->InstanceSlot(this) = Ref<Object>(target);
        return *this;
    }
    WorldRef& operator=(T& target) { return *this = &target; }
    WorldRef& operator=(std::nullptr_t) { return *this = static_cast<T*>(nullptr); }

private:
    T& Checked() const {
        T* p = get();
        if (!p) ThrowMissingReference(typeid(T));
        return *p;
    }
};

}  // namespace engine
