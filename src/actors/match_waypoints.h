#pragma once
// The waypoints of the scene's timed-match controller. Level derives from it: the controller
// spawns the actors, so the actors read its points through this base and do not depend on it.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

class MatchWaypoints : public engine::Component {
public:
    // The map's spawn and wander points; actors spawn, revive and wander here.
    std::vector<engine::Ref<engine::Transform>> MovePos;
};
