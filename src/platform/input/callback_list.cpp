#include "platform/input/callback_list.h"

#include <exception>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace engine::detail {

void RunGuarded(Component* owner, std::string_view label, const std::function<void()>& run) {
    if (owner) {
        const std::string hook(label);
        owner->gameObject().world().Guard(*owner, hook.c_str(), run);
        return;
    }
    try {
        run();
    } catch (const std::exception& e) {
        Log::Write(LogType::Exception, fmt::format("Exception in {}: {}", label, e.what()));
    } catch (...) {
        Log::Write(LogType::Exception, fmt::format("Exception in {}: unknown exception", label));
    }
}

}  // namespace engine::detail
