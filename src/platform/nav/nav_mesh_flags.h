#pragma once
// Polygon flags of the baked mesh, shared by the builder and the queries.
namespace engine {

inline constexpr unsigned short kNavPolyWalkable = 1;

}  // namespace engine
