#include "platform/nav/nav_path_follower.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>

#include <algorithm>
#include <cmath>

namespace engine::nav_path_follower {

namespace {

// The crowd slows an agent down within this many radii of the end of its path.
constexpr float kSlowDownRadii = 2.0f;
// Corners reached in one step at most (a step is far shorter than the path between corners).
constexpr int kMostCornersPerStep = 4;

float FlatSpeed(const dtCrowdAgent& ag) {
    return std::sqrt(ag.vel[0] * ag.vel[0] + ag.vel[2] * ag.vel[2]);
}

bool CornersOnTheMesh(const dtCrowdAgent& ag) {
    for (int i = 0; i < ag.ncorners; ++i)
        if (ag.cornerFlags[i] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) return false;
    return ag.ncorners > 0;
}

bool SteeredByVelocity(const dtCrowdAgent& ag) {
    return ag.targetState == DT_CROWDAGENT_TARGET_NONE ||
           ag.targetState == DT_CROWDAGENT_TARGET_VELOCITY;
}

// Slows a standing agent to a stop, as the crowd does for a zero velocity, on the mesh.
void Brake(dtCrowdAgent& ag, float deltaTime, float change, dtNavMeshQuery& query,
           const dtQueryFilter& filter) {
    const float speed = FlatSpeed(ag);
    if (speed <= 0.0f) return;
    const float slower = std::max(0.0f, speed - change);
    dtVscale(ag.vel, ag.vel, slower / speed);
    if (slower <= 0.0f) return;
    float to[3];
    dtVmad(to, ag.npos, ag.vel, deltaTime);
    ag.corridor.movePosition(to, &query, &filter);
    dtVcopy(ag.npos, ag.corridor.getPos());
    // As the crowd does: an agent steered by velocity alone keeps a corridor of one polygon.
    ag.corridor.reset(ag.corridor.getFirstPoly(), ag.npos);
}

// Whether the agent still stands over the corridor's first polygon (then the corridor need not
// follow it yet: its path is right from there).
bool OnFirstPolygon(const dtCrowdAgent& ag, const dtNavMeshQuery& query) {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    query.getAttachedNavMesh()->getTileAndPolyByRefUnsafe(ag.corridor.getFirstPoly(), &tile, &poly);
    float verts[DT_VERTS_PER_POLYGON * 3];
    for (int i = 0; i < poly->vertCount; ++i)
        dtVcopy(verts + 3 * i, tile->verts + 3 * poly->verts[i]);
    return dtPointInPolygon(ag.npos, verts, poly->vertCount);
}

float SpeedWanted(const dtCrowdAgent& ag) {
    float wanted = ag.params.maxSpeed;
    if (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END) {
        const float slowDown = kSlowDownRadii * ag.params.radius;
        const float left = dtVdist2D(ag.npos, ag.cornerVerts + 3 * (ag.ncorners - 1));
        if (slowDown > 0.0f && left < slowDown) wanted *= left / slowDown;
    }
    return wanted;
}

}  // namespace

bool CanFollow(const dtCrowdAgent& ag) {
    if (!ag.active || ag.state != DT_CROWDAGENT_STATE_WALKING) return false;
    if (ag.targetState == DT_CROWDAGENT_TARGET_VALID) return !ag.partial && CornersOnTheMesh(ag);
    // Standing, or braking to stand: the only velocities agents are given are zero.
    return ag.targetState == DT_CROWDAGENT_TARGET_NONE ||
           (ag.targetState == DT_CROWDAGENT_TARGET_VELOCITY && dtVlenSqr(ag.targetPos) == 0.0f);
}

void SyncCorridor(dtCrowdAgent& ag, dtNavMeshQuery& query, const dtQueryFilter& filter) {
    ag.corridor.movePosition(ag.npos, &query, &filter);
    dtVcopy(ag.npos, ag.corridor.getPos());
}

void FindCorners(dtCrowdAgent& ag, dtNavMeshQuery& query, const dtQueryFilter& filter) {
    SyncCorridor(ag, query, filter);
    ag.ncorners = ag.corridor.findCorners(ag.cornerVerts, ag.cornerFlags, ag.cornerPolys,
                                          DT_CROWDAGENT_MAX_CORNERS, &query, &filter);
}

void Step(dtCrowdAgent& ag, float deltaTime, float acceleration, dtNavMeshQuery& query,
          const dtQueryFilter& filter) {
    const float change = acceleration * deltaTime;
    if (SteeredByVelocity(ag)) {
        Brake(ag, deltaTime, change, query, filter);
        return;
    }
    if (!CornersOnTheMesh(ag)) return;
    const float speed = FlatSpeed(ag), wanted = SpeedWanted(ag);
    const float newSpeed = std::clamp(wanted, speed - change, speed + change);
    float step = std::max(0.0f, newSpeed) * deltaTime;
    float heading[3] = {ag.vel[0], 0.0f, ag.vel[2]};
    for (int reached = 0; step > 0.0f && reached < kMostCornersPerStep; ++reached) {
        const float* corner = ag.cornerVerts;
        const float d = dtVdist2D(ag.npos, corner);
        if (d > 1e-6f) {
            heading[0] = corner[0] - ag.npos[0];
            heading[2] = corner[2] - ag.npos[2];
        }
        if (d > step) {
            dtVlerp(ag.npos, ag.npos, corner, step / d);
            break;
        }
        dtVcopy(ag.npos, corner);
        step -= d;
        FindCorners(ag, query, filter);
        if (!CornersOnTheMesh(ag)) break;
    }
    if (!OnFirstPolygon(ag, query)) SyncCorridor(ag, query, filter);
    const float length = std::sqrt(heading[0] * heading[0] + heading[2] * heading[2]);
    const float scale = length > 1e-6f ? std::max(0.0f, newSpeed) / length : 0.0f;
    dtVset(ag.vel, heading[0] * scale, 0.0f, heading[2] * scale);
    dtVcopy(ag.dvel, ag.vel);
    dtVcopy(ag.nvel, ag.vel);
    ag.desiredSpeed = wanted;
}

void Follow(dtCrowdAgent& ag, float deltaTime, float frameTime, float acceleration,
            dtNavMeshQuery& query, const dtQueryFilter& filter) {
    // Frame by frame, so that a turn of several frames walks as far as those frames would.
    const int frames = frameTime > 0.0f ? std::max(1, int(std::lround(deltaTime / frameTime))) : 1;
    for (int i = 0; i < frames; ++i)
        Step(ag, deltaTime / float(frames), acceleration, query, filter);
}

}  // namespace engine::nav_path_follower
