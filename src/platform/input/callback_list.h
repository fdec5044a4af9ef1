#pragma once
// A list of callbacks with ids, shared by input actions, the player-input router and the
// user-interface events. Invoking runs every callback registered at the time of the call; one
// that throws is logged and the others still run.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Component;

namespace detail {
// Logs an exception thrown by a callback, as a hook of the owner when one is known. The callback
// may destroy the owner and whatever holds `label`.
void RunGuarded(Component* owner, std::string_view label, const std::function<void()>& run);
}  // namespace detail

using CallbackId = uint64_t;

template <class... Args>
class CallbackList {
public:
    using Callback = std::function<void(Args...)>;

    CallbackList() = default;
    // `owner` and `label` name the callbacks' origin in the log ("Button.onClick").
    CallbackList(Component* owner, std::string label) : owner_(owner), label_(std::move(label)) {}
    // A copy gets the callbacks, not the invocations running on the original.
    CallbackList(const CallbackList& o)
        : entries_(o.entries_), nextId_(o.nextId_), owner_(o.owner_), label_(o.label_) {}
    CallbackList(CallbackList&& o) noexcept
        : entries_(std::move(o.entries_)),
          nextId_(o.nextId_),
          owner_(o.owner_),
          label_(std::move(o.label_)) {}
    CallbackList& operator=(const CallbackList& o) {
        if (this != &o) {
            entries_ = o.entries_;
            nextId_ = o.nextId_;
            owner_ = o.owner_;
            label_ = o.label_;
        }
        return *this;
    }
    CallbackList& operator=(CallbackList&& o) noexcept {
        if (this != &o) {
            entries_ = std::move(o.entries_);
            nextId_ = o.nextId_;
            owner_ = o.owner_;
            label_ = std::move(o.label_);
        }
        return *this;
    }
    // A callback may destroy the list (with the component that holds it): the invocations
    // running on it stop after that callback.
    ~CallbackList() {
        for (Invocation* i = running_; i; i = i->outer) i->destroyed = true;
    }

    void SetOwner(Component* owner, std::string label) {
        owner_ = owner;
        label_ = std::move(label);
    }

    // Returns an id for Remove; an empty callback is ignored and gets id 0.
    CallbackId Add(Callback callback) {
        if (!callback) return 0;
        const CallbackId id = ++nextId_;
        entries_.push_back({id, std::move(callback), nullptr, {}});
        return id;
    }
    // A callback tagged with an identity (an object and a member), so it can be removed by that
    // identity as well as by id.
    CallbackId Add(const void* target, std::string key, Callback callback) {
        const CallbackId id = Add(std::move(callback));
        if (id) {
            entries_.back().target = target;
            entries_.back().key = std::move(key);
        }
        return id;
    }
    // False when no callback has that id.
    bool Remove(CallbackId id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->id == id) {
                entries_.erase(it);
                return true;
            }
        }
        return false;
    }
    // Removes the callbacks added with that identity.
    bool Remove(const void* target, std::string_view key) {
        return std::erase_if(entries_, [&](const Entry& e) {
                   return e.target && e.target == target && e.key == key;
               }) > 0;
    }
    void Clear() { entries_.clear(); }
    size_t count() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    bool Contains(CallbackId id) const {
        for (const Entry& e : entries_)
            if (e.id == id) return true;
        return false;
    }

    // Runs the callbacks present when the call starts; one removed meanwhile is skipped.
    void Invoke(Args... args) const {
        if (entries_.empty()) return;
        // Ids only grow and entries keep their order, so the next one to run is the first with
        // an id above the last run, up to the last id present at the start.
        const CallbackId last = nextId_;
        Invocation self{running_};
        running_ = &self;
        CallbackId ran = 0;
        for (;;) {
            const auto next =
                std::upper_bound(entries_.begin(), entries_.end(), ran,
                                 [](CallbackId id, const Entry& e) { return id < e.id; });
            if (next == entries_.end() || next->id > last) break;
            ran = next->id;
            const Callback callback = next->callback;  // the callback may remove itself
            detail::RunGuarded(owner_, label_, [&] { callback(args...); });
            if (self.destroyed) return;
        }
        running_ = self.outer;
    }

private:
    struct Entry {
        CallbackId id;
        Callback callback;
        const void* target;
        std::string key;
    };
    struct Invocation {
        Invocation* outer;
        bool destroyed = false;
    };
    std::vector<Entry> entries_;
    mutable Invocation* running_ = nullptr;
    CallbackId nextId_ = 0;
    Component* owner_ = nullptr;
    std::string label_ = "callback";
};

}  // namespace engine
