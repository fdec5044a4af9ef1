#pragma once
// A baked navigation mesh: Detour tile data plus what it was baked with. Shared and immutable;
// the cache hands the same one to every load of the same geometry.
#include <cstdint>
#include <vector>

#include "platform/nav/nav_mesh_build_settings.h"

namespace engine {

struct NavMeshData {
    uint64_t key = 0;  // hash of the geometry and settings it was baked from
    NavMeshBuildSettings settings;
    std::vector<unsigned char> tile;  // Detour tile; empty when nothing was walkable
    int polygonCount = 0;

    bool empty() const { return tile.empty(); }
};

}  // namespace engine
