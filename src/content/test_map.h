#pragma once
// A small flat arena shared by tests, benchmarks and early scenes: a floor, four obstacles, a
// ring of waypoints held by a Level, a "MapDead" volume around the playable area, and the
// navigation mesh baked from it on load.
#include <array>

#include "platform/core/world.h"
#include "platform/math/math.h"

namespace content {

inline constexpr float kTestMapHalfSize = 30.0f;
inline constexpr const char* kTestMapName = "TestMap";

// Where the waypoints stand, in the order of Level::MovePos.
const std::array<engine::Vector3, 8>& TestMapWaypoints();

// Builds the map into the world's scene being loaded.
void BuildTestMap(engine::World& world);

}  // namespace content
