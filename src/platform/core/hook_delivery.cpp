/*
 * Decides which components of an object hear a hook: ChooseReceivers takes a snapshot when
 * delivery begins, and StillReceives is both its first filter and the test DeliverHook repeats
 * before each call.
 */
#include "platform/core/hook_delivery.h"

namespace engine {

bool StillReceives(const Component& c, const HookCall& call) {
    if (c.destroying_) return false;
    switch (call.receivers) {
        case HookReceivers::Enabled:
            return c.isActiveAndEnabled();
        case HookReceivers::ActiveObject:
            return c.gameObject().activeInHierarchy();
        case HookReceivers::Registered:
            return true;
    }
    return false;
}

std::vector<Ref<Component>> ChooseReceivers(const GameObject& go, const HookCall& call) {
    std::vector<Ref<Component>> chosen;
    if (call.receivers != HookReceivers::Registered && !go.activeInHierarchy()) return chosen;
    chosen.reserve(go.components().size());
    for (const auto& c : go.components()) {
        if (!StillReceives(*c, call)) continue;
        if (call.receivers == HookReceivers::Registered && !c->HasMethod(call.method)) continue;
        if (call.accepts && !call.accepts(*c)) continue;
        // A weak handle, so a component destroyed by an earlier receiver reads empty instead of
        // dangling.
        chosen.emplace_back(c.get());
    }
    return chosen;
}

}  // namespace engine
