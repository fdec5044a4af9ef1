#pragma once
// How a navigation mesh is baked: the agent it is built for and the voxel resolution.
#include <string>

#include "platform/core/layer_mask.h"

namespace engine {

struct NavMeshBuildSettings {
    float agentRadius = 0.5f;     // walls are kept this far from the walkable area
    float agentHeight = 2.0f;     // minimum free height above a walkable surface
    float agentMaxClimb = 0.4f;   // highest step the agent walks up
    float agentMaxSlope = 45.0f;  // steepest walkable surface, degrees
    float cellSize = 0.2f;        // horizontal voxel size; smaller is finer and slower
    float cellHeight = 0.1f;      // vertical voxel size
    float minRegionArea = 2.0f;   // islands smaller than this (square metres) are dropped
    // Colliders on these layers are baked; everything else is ignored.
    int layerMask = LayerMask::kEverything;

    // Empty when the settings can be baked; otherwise what is wrong, for the log.
    std::string Validate() const;
};

}  // namespace engine
