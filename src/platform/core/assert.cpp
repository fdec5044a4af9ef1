#include "platform/core/assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine::detail {

void AssertFailed(const char* condition, const char* file, int line) {
    // Straight to stderr: the log may be what is broken.
    std::fprintf(stderr, "%s:%d: internal invariant broken: %s\n", file, line, condition);
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine::detail
