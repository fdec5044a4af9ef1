#pragma once
// The way out of a portal map: the menu buttons (the map's own and the pause screen's) free the
// mouse, which the flying camera holds, and go back to the main menu.
#include "platform/core/component.h"

namespace content {

class PortalMapExit : public engine::Component {
public:
    void Leave();
};

}  // namespace content
