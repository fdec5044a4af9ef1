/*
 * Lays out a square arena in code and ties its waypoint ring to a MatchWaypoints controller.
 * BuildTestMap asks for the navigation subsystem and sets up the actor layers first, then adds the
 * solids, the waypoints and the trigger volume. TestMapWaypoints is the one source of the waypoint
 * positions, so a caller can compare against the same values the controller was filled from.
 * ReviveAtWaypoint reaches a controller through the AI's own MapLevel.
 */
#include "content/test_map.h"

#include <string>

#include "actors/ai.h"
#include "actors/match_waypoints.h"
#include "content/actor_templates.h"
#include "matches/level.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/nav/navigation_system.h"
#include "platform/physics/box_collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"

using namespace engine;

namespace content {

namespace {

// The collider sits on an unscaled parent and the cube on a child scaled to the same size. Scaling
// the parent as well would stretch the child twice: a 2 unit obstacle would be drawn 4 units wide.
GameObject& SolidBox(World& world, const char* name, const Vector3& center, const Vector3& size,
                     const Color& color) {
    GameObject& box = world.CreateGameObject(name);
    box.transform().set_position(center);
    box.AddComponent<BoxCollider>().set_size(size);
    GameObject& look = world.CreateGameObject("Look", &box.transform());
    look.transform().set_localScale(size);
    look.AddComponent<MeshFilter>().set_sharedMesh(Mesh::Builtin(PrimitiveType::Cube));
    auto material = Material::Create("Lit");
    material->set_color(color);
    look.AddComponent<MeshRenderer>().set_sharedMaterial(std::move(material));
    return box;
}

}  // namespace

const std::array<Vector3, 8>& TestMapWaypoints() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::array<Vector3, 8> points = {
        Vector3(-20.0f, 0.0f, -20.0f), Vector3(0.0f, 0.0f, -20.0f), Vector3(20.0f, 0.0f, -20.0f),
        Vector3(-20.0f, 0.0f, 0.0f),   Vector3(20.0f, 0.0f, 0.0f),  Vector3(-20.0f, 0.0f, 20.0f),
        Vector3(0.0f, 0.0f, 20.0f),    Vector3(20.0f, 0.0f, 20.0f),
    };
    return points;
}

void BuildTestMap(World& world) {
    // Present before the load ends, so the mesh is baked with the scene rather than by the first
    // agent that asks.
    world.GetSubsystem<NavigationSystem>();
    ConfigureActorLayers(world);
    const float size = kTestMapHalfSize * 2.0f;
    SolidBox(world, "Floor", Vector3(0.0f, -0.5f, 0.0f), Vector3(size, 1.0f, size),
             Color(0.45f, 0.45f, 0.42f, 1.0f));
    int n = 0;
    for (float x : {-10.0f, 10.0f}) {
        for (float z : {-10.0f, 10.0f}) {
            // Centre height 1 with size 2 stands the box on the floor, whose top is at y = 0.
            SolidBox(world, ("Obstacle " + std::to_string(++n)).c_str(), Vector3(x, 1.0f, z),
                     Vector3(2.0f, 2.0f, 2.0f), Color(0.6f, 0.35f, 0.2f, 1.0f));
        }
    }

    GameObject& level = world.CreateGameObject("Level");
    // Only the waypoints: the scenes and tests on this map spawn their actors themselves.
    MatchWaypoints& controller = level.AddComponent<MatchWaypoints>();
    // Restarted, so that the number in a waypoint's name equals its index in MovePos; the
    // obstacles count from 1.
    n = 0;
    for (const Vector3& at : TestMapWaypoints()) {
        GameObject& point =
            world.CreateGameObject("MovePos " + std::to_string(n++), &level.transform());
        point.transform().set_position(at);
        controller.MovePos.push_back(point.transform());
    }

    // Leaving this volume (falling off the floor, say) kills the player.
    GameObject& bounds = world.CreateGameObject("MapDead");
    bounds.set_tag("MapDead");
    bounds.set_layer(kZoneLayer);
    bounds.transform().set_position(Vector3(0.0f, 10.0f, 0.0f));
    BoxCollider& volume = bounds.AddComponent<BoxCollider>();
    volume.set_isTrigger(true);
    // Centred at height 10, the volume spans y -5 to 25. The extra 4 units put its sides at 32, 2
    // units beyond the floor's edge at 30.
    volume.set_size(Vector3(size + 4.0f, 30.0f, size + 4.0f));
}

void ReviveAtWaypoint(AI& dead) {
    // An AI without a MapLevel is left as it is.
    if (const MatchWaypoints* points = dead.MapLevel.get())
        Level::ReviveAtRandomPoint(dead, *points);
}

}  // namespace content
