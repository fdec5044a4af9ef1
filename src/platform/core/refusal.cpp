/*
 * Words a refused request as one error line naming the component's type, the method and the
 * object; Refuse only logs, and its caller does the returning.
 */
#include "platform/core/refusal.h"

#include <string>

#include "platform/core/component.h"
#include "platform/core/log.h"

namespace engine {

std::string RefusalPrefix(const Component& who, std::string_view method) {
    return fmt::format("{}.{} on '{}':", who.typeName(), method, who.name());
}

void Refuse(const Component& who, std::string_view method, std::string_view what) {
    Debug::LogError(RefusalPrefix(who, method) + " " + std::string(what));
}

}  // namespace engine
