#pragma once
// The way out of a portal map: the menu button and the Escape key free the mouse, which the
// flying camera holds, and go back to the main menu.
#include "platform/core/component.h"

namespace content {

class PortalMapExit : public engine::Component {
public:
    void Update() override;
    void Leave();
};

}  // namespace content
