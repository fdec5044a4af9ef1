#pragma once
// Small maps shared by the navigation tests, built from raw triangles.
#include "platform/nav/nav_mesh_build_settings.h"
#include "platform/nav/nav_mesh_geometry.h"

namespace nav_test {

using engine::NavMeshGeometry;
using engine::Vector3;

// A 20 x 20 m floor, top at y = 0, centred on the origin.
inline void AddFloor(NavMeshGeometry& g, Vector3 center = Vector3(0.0f), float side = 20.0f) {
    g.AddBox(center + Vector3(0.0f, -0.25f, 0.0f), Vector3(side / 2.0f, 0.25f, side / 2.0f));
}

// The floor with a 1 m thick, 3 m high wall across x = 0 from z = -6 to z = 6: going from
// x < 0 to x > 0 near z = 0 means walking around one of its ends.
constexpr float kWallHalfLength = 6.0f;
constexpr float kWallHalfThickness = 0.5f;
inline NavMeshGeometry FloorWithWall() {
    NavMeshGeometry g;
    AddFloor(g);
    g.AddBox(Vector3(0.0f, 1.5f, 0.0f), Vector3(kWallHalfThickness, 1.5f, kWallHalfLength));
    return g;
}

// The floor plus a separate 4 x 4 m platform centred at (20, 0, 0), out of reach: a 6 m gap lies
// between the floor's edge (x = 10) and the platform (x = 18).
inline NavMeshGeometry FloorAndIsland() {
    NavMeshGeometry g;
    AddFloor(g);
    AddFloor(g, Vector3(20.0f, 0.0f, 0.0f), 4.0f);
    return g;
}

inline bool InsideWall(const Vector3& p, float margin) {
    return std::abs(p.x) < kWallHalfThickness + margin && std::abs(p.z) < kWallHalfLength + margin;
}

}  // namespace nav_test
