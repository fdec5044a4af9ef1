#pragma once
// A caller's request that a component cannot take is refused in one line at the top of the
// method, the way every setter and call of the engine opens:
//
//     void Rigidbody::set_mass(float mass) {
//         NBA_REFUSE_IF(!std::isfinite(mass) || mass <= 0.0f,
//                       "mass must be positive and finite, got {}; keeping {}.", mass, mass_);
//         ...
//
// logs "Rigidbody.set_mass on 'Crate': mass must be positive and finite, got -1; keeping 1." as
// an error and returns from the method; NBA_REFUSE_IF_RETURN(condition, value, ...) returns
// `value`. The class is the component's own type, the method the function it is written in, and
// the name its object's: the prefix is made here, never typed at a refusal. Only for what a caller
// passed; what the code relies on itself is NBA_ASSERT's (platform/core/assert.h).
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace engine {

class Component;

// Logs "Class.method on 'name': what" as an error, Class being `who`'s type.
void Refuse(const Component& who, std::string_view method, std::string_view what);
// The prefix alone, for a refusal that is reported another way (once, or as a warning).
std::string RefusalPrefix(const Component& who, std::string_view method);

}  // namespace engine

#define NBA_REFUSE_IF(condition, ...)                                  \
    if (condition) {                                                   \
        ::engine::Refuse(*this, __func__, ::fmt::format(__VA_ARGS__)); \
        return;                                                        \
    } else                                                             \
        static_cast<void>(0)

#define NBA_REFUSE_IF_RETURN(condition, value, ...)                    \
    if (condition) {                                                   \
        ::engine::Refuse(*this, __func__, ::fmt::format(__VA_ARGS__)); \
        return value;                                                  \
    } else                                                             \
        static_cast<void>(0)
