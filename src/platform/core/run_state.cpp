/*
 * Keeps a process-wide list of callbacks in a function-local static, so registering during static
 * initialization finds it already built.
 */
#include "platform/core/run_state.h"

#include <vector>

namespace engine {

namespace {
std::vector<RunState::Forget>& Holders() {
    static std::vector<RunState::Forget> holders;
    return holders;
}
}  // namespace

bool RunState::Register(Forget forget) {
    Holders().push_back(forget);
    return true;
}

void RunState::Reset() {
    // The list itself is kept, so a later Reset calls the same callbacks again.
    for (auto it = Holders().rbegin(); it != Holders().rend(); ++it) (*it)();
}

}  // namespace engine
