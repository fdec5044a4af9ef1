#pragma once
#include <string>
#include <typeinfo>

namespace engine {

// Readable class name without namespaces, for log lines.
std::string ShortTypeName(const std::type_info& type);
// Full demangled name.
std::string TypeName(const std::type_info& type);

}  // namespace engine
