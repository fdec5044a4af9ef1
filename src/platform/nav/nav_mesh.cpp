/*
 * Forwards static calls to the NavigationSystem of the current world, holding no state of its own.
 * System finds that subsystem for bakes and settings, and Mesh goes one step further, to the mesh
 * that queries run on. Points are checked before the mesh is asked for, since asking can start a
 * bake. A missing world is logged under the operation's name and then looks to the caller like a
 * missing mesh.
 */
#include "platform/nav/nav_mesh.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/nav/nav_mesh_instance.h"
#include "platform/nav/navigation_system.h"

namespace engine {

namespace {

NavigationSystem* System(const char* operation) {
    World* world = World::currentOrNull();
    if (!world) {
        Debug::LogErrorf("NavMesh.{}: there is no current world.", operation);
        return nullptr;
    }
    return &world->GetSubsystem<NavigationSystem>();
}

// Null means either no world, which System has logged, or no mesh, about which nothing is logged
// here.
const NavMeshInstance* Mesh(const char* operation) {
    NavigationSystem* system = System(operation);
    return system ? system->mesh() : nullptr;
}

bool CheckPoints(const char* operation, const Vector3& a, const Vector3& b) {
    if (IsFinite(a) && IsFinite(b)) return true;
    Debug::LogErrorf("NavMesh.{}: the points must be finite.", operation);
    return false;
}

}  // namespace

bool NavMesh::Bake(const NavMeshBuildSettings& settings) {
    NavigationSystem* system = System("Bake");
    return system && system->BakeScene(settings);
}

bool NavMesh::BakeFromGeometry(const NavMeshGeometry& geometry,
                               const NavMeshBuildSettings& settings) {
    NavigationSystem* system = System("BakeFromGeometry");
    return system && system->BakeFromGeometry(geometry, settings);
}

void NavMesh::Clear() {
    if (NavigationSystem* system = System("Clear")) system->ClearMesh();
}

// Goes through mesh(), so asking can itself bake a scene that has not been baked yet.
bool NavMesh::exists() {
    return Mesh("exists") != nullptr;
}

void NavMesh::SetSceneSettings(std::string sceneName, const NavMeshBuildSettings& settings) {
    if (NavigationSystem* system = System("SetSceneSettings"))
        system->SetSceneSettings(std::move(sceneName), settings);
}

bool NavMesh::SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance) {
    // Reset before any check, so a failed query cannot leave an earlier call's result in hit.
    hit = NavMeshHit{};
    if (!CheckPoints("SamplePosition", point, point)) return false;
    // Zero passes; the negated comparison turns away negatives and NaN, and isfinite turns away
    // infinity.
    if (!(maxDistance >= 0.0f) || !std::isfinite(maxDistance)) {
        Debug::LogErrorf(
            "NavMesh.SamplePosition: maxDistance must be a finite number >= 0 (got {}).",
            maxDistance);
        return false;
    }
    const NavMeshInstance* mesh = Mesh("SamplePosition");
    return mesh && mesh->SamplePosition(point, maxDistance, hit);
}

bool NavMesh::Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit) {
    hit = NavMeshHit{};
    if (!CheckPoints("Raycast", source, target)) return false;
    const NavMeshInstance* mesh = Mesh("Raycast");
    // True means blocked here, so unlike the other queries this one reports a missing mesh, or a
    // missing world, as true at distance 0.
    if (!mesh) {
        // No mesh: nothing to walk on, blocked at once.
        hit.position = source;
        hit.distance = 0.0f;
        hit.hit = true;
        return true;
    }
    return mesh->Raycast(source, target, hit);
}

bool NavMesh::CalculatePath(const Vector3& source, const Vector3& target, NavMeshPath& path) {
    path = NavMeshPath{};
    if (!CheckPoints("CalculatePath", source, target)) return false;
    const NavMeshInstance* mesh = Mesh("CalculatePath");
    return mesh && mesh->CalculatePath(source, target, path);
}

std::vector<NavMeshEdge> NavMesh::DebugEdges() {
    const NavMeshInstance* mesh = Mesh("DebugEdges");
    return mesh ? mesh->Edges() : std::vector<NavMeshEdge>{};
}

}  // namespace engine
