#pragma once
// Results of navigation mesh queries.
#include <vector>

#include "platform/math/math.h"

namespace engine {

enum class NavMeshPathStatus {
    PathComplete,  // reaches the destination
    PathPartial,   // ends at the reachable point nearest to the destination
    PathInvalid,   // no path: no mesh, or the start is off the mesh
};

const char* ToString(NavMeshPathStatus status);

// How much care an agent takes not to walk into others, and so what its steering costs. None:
// it follows its path alone, neither avoiding the others nor avoided by them, at the cost of
// plain path-following. Low to High: velocity sampling among its neighbours, ever finer.
enum class ObstacleAvoidanceType { None, Low, Medium, High };

struct NavMeshPath {
    std::vector<Vector3> corners;  // start, turning points, end
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;

    void ClearCorners() { corners.clear(); }
    float Length() const;
};

struct NavMeshHit {
    Vector3 position{0.0f};
    Vector3 normal{0.0f};
    float distance = Mathf::Infinity;
    bool hit = false;
};

// One polygon edge of the mesh, for debug drawing. Boundary edges are the mesh's outline.
struct NavMeshEdge {
    Vector3 a, b;
    bool boundary = false;
};

}  // namespace engine
