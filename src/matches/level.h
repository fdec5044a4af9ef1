#pragma once
// The controller of a timed map. Actors find it when they are created and wander between its
// points.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

class Level : public engine::Component {
public:
    // The map's spawn and wander points; actors spawn, revive and wander here.
    std::vector<engine::Ref<engine::Transform>> MovePos;
};
