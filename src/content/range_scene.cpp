// The shooting range: the test map with cover, pop-up targets, explosive barrels, gas tanks, a few
// nextbots and armed humans on its navigation mesh, and the first-person player with a weapon in
// hand. Keyboard and mouse play it in a window; "Lock Cursor" (Escape) frees the mouse.
#include "actors/humman.h"
#include "actors/nextbot.h"
#include "content/actor_templates.h"
#include "content/catalogue.h"
#include "content/player_character.h"
#include "content/primitive_shapes.h"
#include "content/projectile_templates.h"
#include "content/scenes.h"
#include "content/test_map.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/render/render.h"
#include "progression/game_manager.h"

namespace content {

namespace {

using namespace engine;

// Props stand in a row down range, in front of the player.
constexpr float kRangeDepth = 14.0f;

void PlaceProps() {
    for (int i = 0; i < 5; ++i) {
        Instantiate(PopUpTargetPrefab(), Vector3(-6.0f + 3.0f * float(i), 0.0f, kRangeDepth),
                    QuaternionIdentity());
    }
    for (int i = 0; i < 3; ++i) {
        Instantiate(ExplosiveBarrelPrefab(),
                    Vector3(-4.0f + 1.2f * float(i), 0.0f, kRangeDepth + 5.0f),
                    QuaternionIdentity());
    }
    for (int i = 0; i < 2; ++i) {
        Instantiate(GasTankPrefab(), Vector3(4.0f + 1.5f * float(i), 0.0f, kRangeDepth + 5.0f),
                    QuaternionIdentity());
    }
}

// Low walls to shoot over and hide behind.
void PlaceCover(World& world) {
    const auto concrete = MakeMaterial(Color(0.55f, 0.55f, 0.52f));
    for (int i = 0; i < 3; ++i) {
        GameObject& wall = world.CreateGameObject("Cover");
        wall.set_tag("Concrete");
        wall.transform().set_position(Vector3(-6.0f + 6.0f * float(i), 0.5f, 6.0f));
        wall.transform().set_localScale(Vector3(2.5f, 1.0f, 0.4f));
        wall.AddComponent<BoxCollider>();
        AddShape(wall, PrimitiveType::Cube, concrete);
    }
}

void SpawnActors() {
    const auto& points = TestMapWaypoints();
    for (size_t i = 0; i < points.size(); i += 2) {
        GameObject& go = Instantiate(NextbotPrefab(), points[i], QuaternionIdentity());
        Nextbot& bot = *go.GetComponent<Nextbot>();
        bot.CallReviveNextBot += ReviveAtWaypoint;
        bot.ChangeState(RoleState::None);
    }
    for (size_t i = 1; i < points.size(); i += 4) {
        GameObject& go = Instantiate(HummanPrefab(), points[i], QuaternionIdentity());
        Humman& human = *go.GetComponent<Humman>();
        human.CallReviveNextBot += ReviveAtWaypoint;
        human.ChangeState(RoleState::None);
    }
}

// Spawns once the map's objects and its navigation exist.
class RangeDirector : public Component {
public:
    void Start() override { SpawnActors(); }
};

}  // namespace

void BuildRangeScene(World& world) {
    GameObject& managerObject = world.CreateGameObject("GameManager");
    GameManager& manager = managerObject.AddComponent<GameManager>();
    manager.GameMod = PlayerEnum::Hunman;
    manager.playerInfo = PlayerProfile();

    BuildTestMap(world);
    ConfigureActorLayers(world);
    RenderSettings::set_skybox(RenderSettings::CreateSkyMaterial());
    GameObject& sun = world.CreateGameObject("Sun");
    sun.transform().set_rotation(Euler(55.0f, -40.0f, 0.0f));
    sun.AddComponent<Light>();
    PlaceCover(world);
    PlaceProps();
    Instantiate(PlayerCharacterPrefab(PlayerEnum::Hunman), Vector3(0.0f, 0.05f, 0.0f),
                QuaternionIdentity());
    world.CreateGameObject("Range Director").AddComponent<RangeDirector>();
}

}  // namespace content
