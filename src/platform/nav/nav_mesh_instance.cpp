/*
 * Answers nearest-point, ray and path queries on a baked mesh through Detour. Create gives Detour
 * its own copy of the tile and sets up the query object and filter that the query methods share.
 * World points are first snapped to the mesh by FindNearest, and the polygon reference it yields
 * is where ray and path searches begin. The query object keeps search state even in const methods,
 * so calls on one instance must not overlap.
 */
#include "platform/nav/nav_mesh_instance.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cfloat>
#include <cstring>

#include "platform/core/log.h"
#include "platform/nav/nav_mesh_flags.h"

namespace engine {

namespace {

// Limits how far a path search can spread; when the nodes run out, Detour returns the best partial
// path it has.
constexpr int kQueryNodes = 4096;
constexpr int kMaxPathPolys = 1024;
constexpr int kMaxCorners = 256;

// Relies on x, y and z lying next to each other in memory as floats.
const float* F(const Vector3& v) {
    return &v.x;
}
Vector3 V(const float* f) {
    return Vector3(f[0], f[1], f[2]);
}

}  // namespace

std::unique_ptr<NavMeshInstance> NavMeshInstance::Create(std::shared_ptr<const NavMeshData> data) {
    if (!data || data->empty()) return nullptr;
    std::unique_ptr<NavMeshInstance> self(new NavMeshInstance());
    self->data_ = std::move(data);
    // Both pointers are assigned before either is checked, so the destructor can free whichever
    // was allocated on an early return.
    self->mesh_ = dtAllocNavMesh();
    self->query_ = dtAllocNavMeshQuery();
    if (!self->mesh_ || !self->query_) {
        Debug::LogError("NavMesh: out of memory while loading the mesh.");
        return nullptr;
    }
    // Detour writes its links into the tile, so each loaded mesh gets its own copy.
    const auto& tile = self->data_->tile;
    auto* copy = static_cast<unsigned char*>(dtAlloc(int(tile.size()), DT_ALLOC_PERM));
    if (!copy) {
        Debug::LogError("NavMesh: out of memory while loading the mesh.");
        return nullptr;
    }
    std::memcpy(copy, tile.data(), tile.size());
    // With DT_TILE_FREE_DATA the mesh owns the copy once init succeeds. After a failure it is
    // still ours and must be freed here.
    if (dtStatusFailed(self->mesh_->init(copy, int(tile.size()), DT_TILE_FREE_DATA))) {
        dtFree(copy);
        Debug::LogError("NavMesh: Detour rejected the baked tile data.");
        return nullptr;
    }
    if (dtStatusFailed(self->query_->init(self->mesh_, kQueryNodes))) {
        Debug::LogError("NavMesh: cannot set up mesh queries.");
        return nullptr;
    }
    self->filter_.setIncludeFlags(kNavPolyWalkable);
    self->filter_.setExcludeFlags(0);
    return self;
}

NavMeshInstance::~NavMeshInstance() {
    // The query refers to the mesh, so it goes first.
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

Vector3 NavMeshInstance::placementExtents() const {
    const NavMeshBuildSettings& s = data_->settings;
    const float horizontal = std::max(2.0f * s.agentRadius, 0.5f);
    return Vector3(horizontal, std::max(s.agentHeight, 1.0f), horizontal);
}

bool NavMeshInstance::FindNearest(const Vector3& point, const Vector3& halfExtents, dtPolyRef& ref,
                                  Vector3& nearest) const {
    ref = 0;
    float out[3];
    // Detour reports success with a zero reference when the box holds no polygon, so both are
    // tested. On failure nearest keeps its old value.
    if (dtStatusFailed(query_->findNearestPoly(F(point), F(halfExtents), &filter_, &ref, out)) ||
        ref == 0)
        return false;
    nearest = V(out);
    return true;
}

bool NavMeshInstance::FindNearestGrowing(const Vector3& point, const Vector3& startExtents,
                                         float maxHorizontal, dtPolyRef& ref,
                                         Vector3& nearest) const {
    Vector3 extents = startExtents;
    while (!FindNearest(point, extents, ref, nearest)) {
        // The box grows fourfold up to the limit: from 1 with a limit of 10 it tries 1, 4 and 10,
        // then gives up. startExtents.x must be above zero, or multiplying would never enlarge it.
        if (extents.x >= maxHorizontal) return false;
        extents = glm::min(extents * 4.0f, Vector3(maxHorizontal));
        // The cap applies to y too, so a start height above maxHorizontal would shrink without
        // this.
        extents.y = std::max(extents.y, startExtents.y);
    }
    // The first box that holds any of the mesh need not hold the nearest part: search once more
    // in a cube that holds every point as near as the one found.
    const float d = Distance(point, nearest);
    // If d fits within the smallest half extent, the box already covers everything that near. With
    // extents (4, 8, 4) and d = 5 something nearer may lie outside, so the second box is (5, 8,
    // 5).
    if (d > std::min({extents.x, extents.y, extents.z})) {
        dtPolyRef closerRef = 0;
        Vector3 closer;
        if (FindNearest(point, glm::max(extents, Vector3(d)), closerRef, closer) &&
            Distance(point, closer) < d) {
            ref = closerRef;
            nearest = closer;
        }
    }
    return true;
}

bool NavMeshInstance::SamplePosition(const Vector3& point, float maxDistance,
                                     NavMeshHit& hit) const {
    hit = NavMeshHit{};
    dtPolyRef ref = 0;
    Vector3 nearest;
    if (!FindNearest(point, Vector3(maxDistance), ref, nearest)) return false;
    const float distance = Distance(point, nearest);
    // The search box reaches farther at its corners than along its axes, about 1.73 for a
    // maxDistance of 1, so the result is cut to a sphere.
    if (distance > maxDistance) return false;
    hit.position = nearest;
    // A fixed up vector, not the slope of the polygon that was found.
    hit.normal = Vec3::up;
    hit.distance = distance;
    hit.hit = true;
    return true;
}

bool NavMeshInstance::Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit) const {
    hit = NavMeshHit{};
    dtPolyRef start = 0;
    Vector3 from;
    if (!FindNearest(source, placementExtents(), start, from)) {
        // Blocked where it starts: the source is not on the mesh.
        hit.position = source;
        hit.distance = 0.0f;
        hit.hit = true;
        return true;
    }
    dtRaycastHit rc{};
    dtPolyRef polys[kMaxPathPolys];
    rc.path = polys;
    rc.maxPath = kMaxPathPolys;
    if (dtStatusFailed(query_->raycast(start, F(from), F(target), &filter_, 0, &rc))) return false;
    const bool blocked = rc.t < 1.0f;  // FLT_MAX when the ray reaches the target
    // t is the fraction of the way from the snapped start to the target: from x = 0 to x = 10, a t
    // of 0.25 ends at 2.5.
    Vector3 end = blocked ? from + (target - from) * rc.t : target;
    // Detour casts the ray on the ground plane, so the end's height is taken from the last polygon
    // it crossed. If that lookup fails, the height computed above stays.
    if (rc.pathCount > 0) {
        float h = end.y;
        if (dtStatusSucceed(query_->getPolyHeight(polys[rc.pathCount - 1], F(end), &h))) end.y = h;
    }
    hit.position = end;
    // Measured from the snapped start, not from source, and after the height has been corrected.
    hit.distance = Distance(from, end);
    hit.normal = blocked ? V(rc.hitNormal) : Vector3(0.0f);
    hit.hit = blocked;
    return blocked;
}

bool NavMeshInstance::CalculatePath(const Vector3& source, const Vector3& target,
                                    NavMeshPath& path) const {
    path.corners.clear();
    path.status = NavMeshPathStatus::PathInvalid;
    dtPolyRef startRef = 0, endRef = 0;
    Vector3 from, to;
    // Both ends must lie near the mesh; otherwise the path stays invalid with no corners.
    if (!FindNearest(source, placementExtents(), startRef, from) ||
        !FindNearest(target, placementExtents(), endRef, to))
        return false;
    dtPolyRef polys[kMaxPathPolys];
    int count = 0;
    const dtStatus status =
        query_->findPath(startRef, endRef, F(from), F(to), &filter_, polys, &count, kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0) return false;
    // The last polygon differs from the goal when the goal cannot be reached, but also when the
    // nodes or the 1024 polygon slots run out.
    const bool partial = polys[count - 1] != endRef;
    if (partial) {
        float closest[3];
        // Moves the end onto the last polygon reached, so that the corners stop where the agent
        // can actually get to.
        if (dtStatusSucceed(query_->closestPointOnPoly(polys[count - 1], F(to), closest, nullptr)))
            to = V(closest);
    }
    float corners[kMaxCorners * 3];
    int cornerCount = 0;
    // The polygons are only a corridor; this pulls a tight line through it and gives its corner
    // points, beginning with the snapped start.
    if (dtStatusFailed(query_->findStraightPath(F(from), F(to), polys, count, corners, nullptr,
                                                nullptr, &cornerCount, kMaxCorners)))
        return false;
    for (int i = 0; i < cornerCount; ++i) path.corners.push_back(V(corners + 3 * i));
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

// Measures along the corridor's corners. Without polygons or corners it falls back to the direct
// distance, which is the shortest the way could be.
float NavMeshInstance::StraightPathLength(const Vector3& start, const Vector3& end,
                                          const dtPolyRef* polys, int count) const {
    if (count <= 0) return Distance(start, end);
    float corners[kMaxCorners * 3];
    int cornerCount = 0;
    if (dtStatusFailed(query_->findStraightPath(F(start), F(end), polys, count, corners, nullptr,
                                                nullptr, &cornerCount, kMaxCorners)) ||
        cornerCount == 0)
        return Distance(start, end);
    // Detour clamps the first corner to the corridor, so the gap between start and that corner is
    // counted as well.
    float length = Distance(start, V(corners));
    for (int i = 1; i < cornerCount; ++i)
        length += Distance(V(corners + 3 * (i - 1)), V(corners + 3 * i));
    return length;
}

std::vector<NavMeshEdge> NavMeshInstance::Edges() const {
    std::vector<NavMeshEdge> edges;
    const dtNavMesh& mesh = *mesh_;
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        // Unused slots in the tile array have no header.
        if (!tile || !tile->header) continue;
        for (int i = 0; i < tile->header->polyCount; ++i) {
            const dtPoly& poly = tile->polys[i];
            // These are point-to-point links without an outline.
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
            for (int j = 0; j < poly.vertCount; ++j) {
                const unsigned short n = poly.neis[j];
                // A neighbour is stored as its polygon index plus one, and 0 means none. In
                // polygon 3 the value 2 means polygon 1, which has already added the edge. Links
                // to other tiles count as boundary.
                const bool boundary = n == 0 || (n & DT_EXT_LINK);
                // An inner edge is shared by two polygons; the lower-numbered one draws it.
                if (!boundary && int(n) - 1 < i) continue;
                const float* a = &tile->verts[poly.verts[j] * 3];
                // The modulo joins the last vertex back to the first and closes the outline.
                const float* b = &tile->verts[poly.verts[(j + 1) % poly.vertCount] * 3];
                edges.push_back({V(a), V(b), boundary});
            }
        }
    }
    return edges;
}

}  // namespace engine
