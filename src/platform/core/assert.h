#pragma once
// NBA_ASSERT(condition): an internal invariant of the engine (an index into the dispatch lists,
// a collider state's simulation object, a component's world), not a check of what a caller
// passed (that is logged and refused). It is checked in the debug and asan builds, where a broken
// invariant stops the program at once with its place; elsewhere the condition is not evaluated.
#if NBA_ASSERTS
#define NBA_ASSERT(condition) \
    ((condition) ? void(0) : ::engine::detail::AssertFailed(#condition, __FILE__, __LINE__))
#else
#define NBA_ASSERT(condition) ((void)sizeof(!(condition)))
#endif

namespace engine::detail {
[[noreturn]] void AssertFailed(const char* condition, const char* file, int line);
}  // namespace engine::detail
