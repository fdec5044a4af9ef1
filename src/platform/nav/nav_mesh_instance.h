#pragma once
// A baked mesh loaded into Detour, with the queries the engine offers on it.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <vector>

#include "platform/math/math.h"
#include "platform/nav/nav_mesh_data.h"
#include "platform/nav/nav_mesh_types.h"

namespace engine {

class NavMeshInstance {
public:
    // nullptr (logged) when Detour rejects the data.
    static std::unique_ptr<NavMeshInstance> Create(std::shared_ptr<const NavMeshData> data);
    ~NavMeshInstance();
    NavMeshInstance(const NavMeshInstance&) = delete;
    NavMeshInstance& operator=(const NavMeshInstance&) = delete;

    dtNavMesh* detourMesh() const { return mesh_; }
    const dtNavMeshQuery& query() const { return *query_; }
    // Detour's path corridor asks for the query without const, though it only reads the mesh.
    dtNavMeshQuery& corridorQuery() const { return *query_; }
    const dtQueryFilter& filter() const { return filter_; }
    const NavMeshData& data() const { return *data_; }
    const std::shared_ptr<const NavMeshData>& sharedData() const { return data_; }

    // How far from the mesh a point may be and still count as on it (the baked agent's size).
    Vector3 placementExtents() const;
    // The point of the mesh nearest to `point` inside the box of these half extents.
    bool FindNearest(const Vector3& point, const Vector3& halfExtents, dtPolyRef& ref,
                     Vector3& nearest) const;
    // As FindNearest, with the box grown step by step up to `maxHorizontal` metres.
    bool FindNearestGrowing(const Vector3& point, const Vector3& startExtents, float maxHorizontal,
                            dtPolyRef& ref, Vector3& nearest) const;

    bool SamplePosition(const Vector3& point, float maxDistance, NavMeshHit& hit) const;
    bool Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit) const;
    bool CalculatePath(const Vector3& source, const Vector3& target, NavMeshPath& path) const;
    // Length of the shortest line from `start` to `end` through these polygons.
    float StraightPathLength(const Vector3& start, const Vector3& end, const dtPolyRef* polys,
                             int count) const;
    std::vector<NavMeshEdge> Edges() const;

private:
    NavMeshInstance() = default;

    std::shared_ptr<const NavMeshData> data_;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtQueryFilter filter_;
};

}  // namespace engine
