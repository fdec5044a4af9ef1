#pragma once
// A small flat arena shared by tests, benchmarks and early scenes: a floor, four obstacles, a
// ring of waypoints (the MatchWaypoints a Level would hold), a "MapDead" volume around the playable
// area, and the navigation mesh baked from it on load.
#include <array>

#include "platform/core/world.h"
#include "platform/math/math.h"

class AI;

namespace content {

inline constexpr float kTestMapHalfSize = 30.0f;
inline constexpr const char* kTestMapName = "TestMap";

// Where the waypoints stand, in the order of MovePos.
const std::array<engine::Vector3, 8>& TestMapWaypoints();

// Builds the map into the world's scene being loaded.
void BuildTestMap(engine::World& world);

// The timed match's revival, for the scenes and benchmarks that stand in for it: back at once at
// a random waypoint of the map, waiting (None) with its hits and death cleared.
void ReviveAtWaypoint(AI& dead);

}  // namespace content
