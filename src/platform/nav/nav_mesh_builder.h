#pragma once
// Bakes triangles into a navigation mesh with Recast (voxelize, filter, regions, polygons).
#include <memory>

#include "platform/nav/nav_mesh_data.h"
#include "platform/nav/nav_mesh_geometry.h"

namespace engine {

class NavMeshBuilder {
public:
    // Largest grid side, in cells, of a single-tile bake (bigger maps need a coarser cell size).
    static constexpr int kMaxGridSide = 4096;

    // The baked mesh (empty when nothing is walkable), or nullptr after logging why the input
    // cannot be baked.
    static std::shared_ptr<NavMeshData> Bake(const NavMeshGeometry& geometry,
                                             const NavMeshBuildSettings& settings);
};

}  // namespace engine
