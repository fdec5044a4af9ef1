#pragma once
// A callback that controllers extend by appending handlers; invoking runs them in the order
// they were appended, synchronously.
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class ActorAction {
public:
    using Handler = std::function<void(Args...)>;

    // An empty handler is ignored, so "has a handler" stays meaningful.
    ActorAction& operator+=(Handler handler) {
        if (handler) handlers_.push_back(std::move(handler));
        return *this;
    }
    explicit operator bool() const { return !handlers_.empty(); }
    size_t count() const { return handlers_.size(); }
    void Clear() { handlers_.clear(); }

    // Handlers appended while running wait for the next call; the list is copied first because
    // a handler may destroy the actor that owns it.
    void Invoke(Args... args) const {
        const std::vector<Handler> snapshot = handlers_;
        for (const Handler& h : snapshot) h(args...);
    }

private:
    std::vector<Handler> handlers_;
};
