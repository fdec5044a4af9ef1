#pragma once
// Outlines of the simulation for a debug view: every collider's shape as line segments,
// coloured by what it is, plus the wheels of vehicles, for tools and tests to draw or inspect.
#include <vector>

#include "platform/math/math.h"

namespace engine {

class PhysicsWorld;

struct DebugLine {
    Vector3 from{0.0f};
    Vector3 to{0.0f};
    Color color;
};

struct PhysicsDebugColors {
    Color staticCollider{0.6f, 0.6f, 0.6f, 1.0f};
    Color dynamicBody{0.2f, 1.0f, 0.2f, 1.0f};
    Color sleepingBody{0.2f, 0.5f, 0.2f, 1.0f};
    Color kinematicBody{0.3f, 0.6f, 1.0f, 1.0f};
    Color trigger{1.0f, 0.8f, 0.1f, 1.0f};
    Color controller{1.0f, 0.3f, 1.0f, 1.0f};
    Color wheel{1.0f, 0.4f, 0.1f, 1.0f};
};

// The outlines as the simulation holds them now.
std::vector<DebugLine> CollectPhysicsDebugLines(PhysicsWorld& world,
                                                const PhysicsDebugColors& colors = {});

}  // namespace engine
