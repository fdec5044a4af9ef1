#pragma once
// Walks the agents that take no care of others along their corridors, outside the crowd's
// update: toward the next corner of the path at the agent's speed, changing speed no faster
// than its acceleration and slowing down near the end, as the crowd would, but without
// neighbours, avoidance or separation. The corners are found again only when one is reached,
// and the corridor follows the agent only when it leaves the corridor's first polygon (and when
// the crowd takes the agent back), so most steps cost a few multiplications.
struct dtCrowdAgent;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine::nav_path_follower {

// Whether `ag` can be walked alone this frame: walking towards a planned target with corners
// on the mesh, or standing or braking without one. Planning, partial paths (which the crowd
// plans again) and links between polygons stay with the crowd.
bool CanFollow(const dtCrowdAgent& ag);
// Walks `deltaTime` seconds (the frames of the agent's turn, each `frameTime` long), its
// speed changing by at most `acceleration` (metres per second squared).
void Follow(dtCrowdAgent& ag, float deltaTime, float frameTime, float acceleration,
            dtNavMeshQuery& query, const dtQueryFilter& filter);
// Brings the corridor to where the agent walked, before the crowd takes it back.
void SyncCorridor(dtCrowdAgent& ag, dtNavMeshQuery& query, const dtQueryFilter& filter);
// The same, then the corners from there (a corner the agent stands on is dropped): after a
// corner is reached or the path's end moved.
void FindCorners(dtCrowdAgent& ag, dtNavMeshQuery& query, const dtQueryFilter& filter);

}  // namespace engine::nav_path_follower
