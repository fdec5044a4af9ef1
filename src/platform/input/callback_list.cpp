/*
 * Runs one callback behind a catch for every exception, so a throw ends in the log and
 * CallbackList::Invoke can go on to its next entry.
 */
#include "platform/input/callback_list.h"

#include <exception>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/ref.h"
#include "platform/core/world.h"

namespace engine::detail {

void RunGuarded(Component* owner, std::string_view label, const std::function<void()>& run) {
    // Taken before the call: the callback may destroy the owner and the label's holder.
    const Ref<Component> alive(owner);
    const std::string hook(label);
    // Once the owner is gone, the message is logged under the copied hook name alone.
    auto report = [&](const char* what) {
        if (Component* c = alive.get())
            LogHookException(*c, hook.c_str(), what);
        else
            Log::Write(LogType::Exception, fmt::format("Exception in {}: {}", hook, what));
    };
    try {
        run();
    } catch (const std::exception& e) {
        report(e.what());
    } catch (...) {
        report("unknown exception");
    }
}

}  // namespace engine::detail
