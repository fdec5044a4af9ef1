#pragma once
// Frees the cursor while it is enabled on an active object. A panel that waits for a choice (a
// tutorial page, the weapon offer, the end panel) carries one, so the mouse can press its
// buttons; `CursorLock` gives the cursor back to the player when the last one goes.
#include "platform/core/component.h"

namespace Velmora::Brackfield {

class CursorRelease : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    // Whether an enabled release on an active object frees the cursor now.
    static bool Any();
};

}  // namespace Velmora::Brackfield
