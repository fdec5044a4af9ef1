#pragma once
// Handing a hook to an object's components: the one way the engine does it, for the contact
// hooks, the character controller's hits, the camera and object hooks of the renderer, the UI's
// events and messages by name.
//
// The receivers are chosen when the delivery begins, by one of three rules:
//   Enabled       components enabled, on an object active in the hierarchy
//   ActiveObject  every component of an object active in the hierarchy, enabled or not
//   Registered    components that registered the method by name, enabled or not, active or not
// (`accepts` may narrow the choice further: an interface, a hook bit). They hear it in component
// order, each under World::Guard, so one that throws is logged and the rest still hear it. What an
// earlier receiver does to a later one on the way:
//   - destroyed at once (DestroyImmediate, or being destroyed): it hears nothing, the rest do;
//   - disabled: it hears nothing under Enabled, and still hears under the other rules;
//   - its object deactivated: it hears nothing under Enabled and ActiveObject, and still hears
//     under Registered;
//   - destroyed at the end of the frame (Destroy): it is still there, and hears;
//   - a component added: it was not chosen, and hears nothing.
// A hook about other things (a collider touched, a hit) passes `stillDue`, asked before each
// receiver: once it answers false (what the hook points at is gone) the delivery ends.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/world.h"

namespace engine {

enum class HookReceivers : uint8_t { Enabled, ActiveObject, Registered };

struct HookCall {
    const char* hook;  // named in the log when a receiver throws
    HookReceivers receivers;
    std::string_view method = {};                 // Registered: the method's name
    bool (*accepts)(const Component&) = nullptr;  // a narrower choice, when set
};

// The receivers of `call` among the components of `go` now, in component order.
std::vector<Ref<Component>> ChooseReceivers(const GameObject& go, const HookCall& call);
// Whether `c`, chosen before, still hears `call` (the rules above).
bool StillReceives(const Component& c, const HookCall& call);

struct AlwaysDue {
    bool operator()() const { return true; }
};

// Hands `call` to the chosen components of `go`: f(Component&) for each. Returns how many heard.
template <class F, class Due = AlwaysDue>
int DeliverHook(GameObject& go, const HookCall& call, F&& f, Due&& stillDue = {}) {
    const std::vector<Ref<Component>> receivers = ChooseReceivers(go, call);
    int heard = 0;
    for (const Ref<Component>& receiver : receivers) {
        if (!stillDue()) break;
        Component* c = receiver.get();
        if (!c || !StillReceives(*c, call)) continue;
        ++heard;
        c->gameObject().world().Guard(*c, call.hook, [&] { f(*c); });
    }
    return heard;
}

}  // namespace engine
