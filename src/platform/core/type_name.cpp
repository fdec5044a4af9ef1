/*
 * Turns compiler type names into readable ones for logs and for the missing-reference exception,
 * whose text uses the short form built on the full one.
 */
#include "platform/core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/core/ref.h"

namespace engine {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc buffer, so std::free must release it; when demangling fails,
    // the raw name is returned.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string ShortTypeName(const std::type_info& type) {
    std::string full = TypeName(type);
    // Drop template arguments' namespaces is not needed here; strip the leading qualifiers only.
    const auto templ = full.find('<');
    // For a::B<c::D> the search starts at '<', leaving B<c::D>.
    const auto cut = full.rfind("::", templ == std::string::npos ? std::string::npos : templ);
    return cut == std::string::npos ? full : full.substr(cut + 2);
}

void ThrowMissingReference(const std::type_info& type) {
    throw MissingReferenceException("The object of type '" + ShortTypeName(type) +
                                    "' has been destroyed or was never assigned, but it is still "
                                    "being accessed.");
}

}  // namespace engine
