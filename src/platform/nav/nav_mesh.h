#pragma once
// NavMesh: the current world's navigation mesh, for game code. Queries run on the loaded
// scene's mesh (baked on first use if the scene has not been baked yet).
#include <string>
#include <vector>

#include "platform/math/math.h"
#include "platform/nav/nav_mesh_build_settings.h"
#include "platform/nav/nav_mesh_geometry.h"
#include "platform/nav/nav_mesh_types.h"

namespace engine {

class NavMesh {
public:
    // Bakes the loaded scene's static colliders with these settings; false when nothing is
    // walkable or the settings are bad (logged).
    static bool Bake(const NavMeshBuildSettings& settings = {});
    // Bakes the given triangles instead of the scene's colliders.
    static bool BakeFromGeometry(const NavMeshGeometry& geometry,
                                 const NavMeshBuildSettings& settings = {});
    static void Clear();
    static bool exists();
    // Settings used when the scene of this name loads (a NavMeshSettings component in the scene
    // takes precedence).
    static void SetSceneSettings(std::string sceneName, const NavMeshBuildSettings& settings);

    // The mesh point nearest to `point`, if one lies within `maxDistance`.
    static bool SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance);
    // Walks a straight line over the mesh; true (and where) when an edge of the mesh stops it
    // before `target`, or when `source` is not on the mesh.
    static bool Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit);
    // The shortest path between two points on the mesh; true for a complete or partial path.
    static bool CalculatePath(const Vector3& source, const Vector3& target, NavMeshPath& path);

    // Polygon edges of the mesh as line segments, for debug drawing.
    static std::vector<NavMeshEdge> DebugEdges();
};

}  // namespace engine
