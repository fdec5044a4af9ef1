#pragma once
// The user interface's event: listeners added and removed in code, invoked in order. A listener
// may be a function (removed by the id AddListener returns) or a component's method (removed by
// naming it again; skipped once the component is destroyed). A listener that throws is logged
// and the others still run.
#include <cstring>
#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/input/callback_list.h"

namespace engine {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    UiEvent() = default;
    // `owner` and `label` name the event in the log ("Button.onClick").
    void SetOwner(Component* owner, std::string label) { list_.SetOwner(owner, std::move(label)); }

    CallbackId AddListener(Listener listener) { return list_.Add(std::move(listener)); }
    template <class T>
    requires std::derived_from<T, Component> CallbackId AddListener(T& target,
                                                                    void (T::*method)(Args...)) {
        Ref<T> ref(&target);
        return list_.Add(&target, Key(method), [ref, method](Args... args) {
            if (T* t = ref.get()) (t->*method)(args...);
        });
    }
    bool RemoveListener(CallbackId id) { return list_.Remove(id); }
    template <class T>
    bool RemoveListener(T& target, void (T::*method)(Args...)) {
        return list_.Remove(&target, Key(method));
    }
    void RemoveAllListeners() { list_.Clear(); }
    size_t GetListenerCount() const { return list_.count(); }

    void Invoke(Args... args) const { list_.Invoke(args...); }

private:
    template <class M>
    static std::string Key(M method) {
        std::string key(sizeof(M), '\0');
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }
    CallbackList<Args...> list_;
};

}  // namespace engine
