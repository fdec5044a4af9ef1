#include "character/cursor_release.h"

#include <algorithm>
#include <vector>

#include "platform/core/ref.h"

namespace Velmora::Brackfield {

namespace {

// Held by handle: a release destroyed with its world is gone without a word.
std::vector<engine::Ref<CursorRelease>>& Shown() {
    static std::vector<engine::Ref<CursorRelease>> shown;
    return shown;
}

}  // namespace

void CursorRelease::OnEnable() {
    Shown().emplace_back(this);
}

void CursorRelease::OnDisable() {
    std::erase_if(Shown(), [this](const engine::Ref<CursorRelease>& r) {
        return !r.get() || r.get() == this;
    });
}

bool CursorRelease::Any() {
    std::erase_if(Shown(), [](const engine::Ref<CursorRelease>& r) { return !r.get(); });
    return std::any_of(Shown().begin(), Shown().end(),
                       [](const engine::Ref<CursorRelease>& r) { return r->isActiveAndEnabled(); });
}

}  // namespace Velmora::Brackfield
