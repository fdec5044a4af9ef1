/*
 * Checks the settings before the bake divides by them or turns them into cell counts, and returns
 * the first broken rule as text. The order matters: finiteness first, then the range of each
 * value, then the ratios to the voxel size.
 */
#include "platform/nav/nav_mesh_build_settings.h"

#include <cmath>

#include <fmt/format.h>

namespace engine {

std::string NavMeshBuildSettings::Validate() const {
    auto bad = [](const char* what, float value, const char* rule) {
        return fmt::format("{} must be {} (got {})", what, rule, value);
    };
    const float values[] = {agentRadius, agentHeight, agentMaxClimb, agentMaxSlope,
                            cellSize,    cellHeight,  minRegionArea};
    // NaN makes every ordered comparison false, so without this pass it would slip through the
    // range checks below.
    for (float v : values)
        if (!std::isfinite(v)) return "settings contain a value that is not a finite number";
    if (agentRadius < 0.0f) return bad("agent radius", agentRadius, ">= 0");
    if (agentHeight <= 0.0f) return bad("agent height", agentHeight, "> 0");
    if (agentMaxClimb < 0.0f) return bad("agent max climb", agentMaxClimb, ">= 0");
    if (agentMaxSlope < 0.0f || agentMaxSlope >= 90.0f)
        return bad("agent max slope", agentMaxSlope, "in [0, 90) degrees");
    if (cellSize < 0.01f) return bad("cell size", cellSize, ">= 0.01");
    if (cellHeight < 0.01f) return bad("cell height", cellHeight, ">= 0.01");
    if (minRegionArea < 0.0f) return bad("min region area", minRegionArea, ">= 0");
    // The bake counts these in cells; Recast keeps heights in 13 bits and sizes in ints.
    constexpr float kMaxHeightCells = 8191.0f;
    constexpr float kMaxCells = 1.0e8f;
    // Dividing is fine here because both cell sizes are known to be at least 0.01. At that
    // smallest cell height an agent can be about 81.9 tall.
    if (agentHeight / cellHeight > kMaxHeightCells || agentMaxClimb / cellHeight > kMaxHeightCells)
        return fmt::format(
            "agent height and max climb must be at most {} cell heights (got {} and {})",
            kMaxHeightCells, agentHeight / cellHeight, agentMaxClimb / cellHeight);
    // 1.0e8 lies well below the int limit of about 2.1e9, so the builder's casts of these two
    // ratios cannot overflow.
    if (agentRadius / cellSize > kMaxCells || minRegionArea / (cellSize * cellSize) > kMaxCells)
        return fmt::format("agent radius and min region area are too large for the cell size {}",
                           cellSize);
    return {};
}

}  // namespace engine
