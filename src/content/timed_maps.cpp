// The timed maps. One builder lays out any of them from its plan: the ground, the solid blocks
// the navigation mesh is baked around, the points, the pickups, the players of both modes, the
// tutorial's target and the match's screens.
#include "content/timed_maps.h"

#include <string>
#include <vector>

#include "actors/ai.h"
#include "actors/player.h"
#include "bridge/ad_manager.h"
#include "character/character.h"
#include "content/actor_templates.h"
#include "content/catalogue.h"
#include "content/match_screens.h"
#include "content/player_placement.h"
#include "content/primitive_shapes.h"
#include "content/sound_synth.h"
#include "content/ui_kit.h"
#include "matches/level.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/nav/navigation_system.h"
#include "platform/physics/box_collider.h"
#include "platform/render/render.h"
#include "progression/game_manager.h"
#include "progression/player_next_skin.h"

using namespace engine;
using Velmora::Brackfield::Character;

namespace content {

namespace {

struct Block {
    Vector3 centre;
    Vector3 size;
    Color color;
};

struct MapPlan {
    const char* name;
    Vector2 half;  // half extents of the ground in x and z
    Color ground;
    Color sky, horizon;
    std::vector<Block> blocks;
    std::vector<Vector3> points;
    Vector3 playerStart;
    Vector3 tutorialTarget;
    std::vector<PickupSpot> pickups;
};

void SolidBlock(World& world, const std::string& name, const Block& b) {
    GameObject& go = world.CreateGameObject(name);
    go.transform().set_position(b.centre);
    go.AddComponent<BoxCollider>().set_size(b.size);
    GameObject& look = world.CreateGameObject("Look", &go.transform());
    look.transform().set_localScale(b.size);
    AddShape(look, PrimitiveType::Cube, b.color);
}

// A square ring of points `r` from the centre, `n` to a side.
void Ring(std::vector<Vector3>& points, float rx, float rz, int n) {
    for (int i = 0; i < n; ++i) {
        const float t = -1.0f + 2.0f * float(i) / float(n);
        points.emplace_back(t * rx, 0.0f, -rz);
        points.emplace_back(rx, 0.0f, t * rz);
        points.emplace_back(-t * rx, 0.0f, rz);
        points.emplace_back(-rx, 0.0f, -t * rz);
    }
}

// The walls that keep everyone on the ground, and the volume that kills what leaves it.
void Bounds(World& world, const MapPlan& plan) {
    const Color wall(0.35f, 0.35f, 0.38f, 1.0f);
    const float hx = plan.half.x, hz = plan.half.y;
    SolidBlock(world, "Wall North", {{0, 2, hz + 0.5f}, {2 * hx + 2, 4, 1}, wall});
    SolidBlock(world, "Wall South", {{0, 2, -hz - 0.5f}, {2 * hx + 2, 4, 1}, wall});
    SolidBlock(world, "Wall East", {{hx + 0.5f, 2, 0}, {1, 4, 2 * hz}, wall});
    SolidBlock(world, "Wall West", {{-hx - 0.5f, 2, 0}, {1, 4, 2 * hz}, wall});
    GameObject& bounds = world.CreateGameObject("MapDead");
    bounds.set_tag("MapDead");
    bounds.set_layer(kZoneLayer);
    bounds.transform().set_position(Vector3(0.0f, 10.0f, 0.0f));
    BoxCollider& volume = bounds.AddComponent<BoxCollider>();
    volume.set_isTrigger(true);
    volume.set_size(Vector3(2 * hx + 8, 40.0f, 2 * hz + 8));
}

// The character's own reward buttons on the weapon offer.
void AddRewardButtons(Transform& offer, Character& character) {
    Ref<Character> c(character);
    ui::Button(
        offer, "Btn AdsRanmanWeapon", "看视频 随机武器", Vector2(280.0f, 280.0f),
        Vector2(400.0f, 110.0f), [c] { c->AdsRanmanWeapon(); }, ui::kGreen);
    ui::Button(
        offer, "Btn AdsReload", "看视频 补满弹药", Vector2(720.0f, 280.0f), Vector2(400.0f, 110.0f),
        [c] { c->AdsReload(); }, ui::kGreen);
}

Level& BuildLevel(World& world, const MapPlan& plan) {
    GameObject& go = world.CreateGameObject("Level");
    Level& level = go.AddComponent<Level>();
    int n = 0;
    for (const Vector3& at : plan.points) {
        GameObject& point =
            world.CreateGameObject("MovePos " + std::to_string(n++), &go.transform());
        point.transform().set_position(at);
        level.MovePos.push_back(point.transform());
    }
    level.nextSkins = PlayerProfile()->PlayerNextSkin->nexts;
    level.NextbotTemplate = NextbotPrefab();
    level.Humman = HummanPrefab();
    return level;
}

void BuildTimedMap(World& world, const MapPlan& plan) {
    GameManager& manager = EnsureGameManager(world);
    // Present before the load ends, so the mesh is baked with the scene.
    world.GetSubsystem<NavigationSystem>();
    ConfigureActorLayers(world);
    RenderSettings::set_skybox(RenderSettings::CreateSkyMaterial(plan.sky, plan.horizon));
    GameObject& sun = world.CreateGameObject("Sun");
    sun.transform().set_rotation(Euler(55.0f, -35.0f, 0.0f));
    sun.AddComponent<Light>();

    SolidBlock(world, "Ground",
               {{0, -0.5f, 0}, {2 * plan.half.x, 1, 2 * plan.half.y}, plan.ground});
    int n = 0;
    for (const Block& b : plan.blocks) SolidBlock(world, "Block " + std::to_string(++n), b);
    Bounds(world, plan);

    Level& level = BuildLevel(world, plan);
    MatchScreens screens = BuildMatchScreens(world, level, manager.GameMod);

    // Both players exist; the level switches on the one of the mode.
    level.player = PlacePlayer(world, PlayerEnum::Hunman, plan.playerStart, screens);
    level.Nextbotplayer = PlacePlayer(world, PlayerEnum::Nextbots, plan.playerStart, screens);
    AddRewardButtons(*screens.weaponOffer, *level.player->GetComponent<Character>());

    GameObject& target = Instantiate(NextbotPrefab(), plan.tutorialTarget, QuaternionIdentity());
    target.set_name("Tutorial Target");
    AI& ai = *target.GetComponent<AI>();
    // Frozen where it stands until it is shot.
    ai.roleState = RoleState::Tutorial;
    level.TutorialAI = ai;

    PlacePickups(world, plan.pickups);
}

Color Grey(float v) {
    return Color(v, v, v * 1.04f, 1.0f);
}

MapPlan TownPlan() {
    MapPlan plan;
    plan.name = "Town";
    plan.half = Vector2{36, 30};
    plan.ground = Color(0.36f, 0.5f, 0.3f, 1.0f);
    plan.sky = Color(0.35f, 0.55f, 0.9f, 1.0f);
    plan.horizon = Color(0.85f, 0.88f, 0.92f, 1.0f);
    // Two rows of houses along a main street, with alleys between them.
    const Color roofs[] = {{0.7f, 0.45f, 0.35f, 1}, {0.8f, 0.75f, 0.6f, 1}, {0.55f, 0.6f, 0.7f, 1}};
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < 3; ++i) {
            const float x = -22.0f + 22.0f * float(i);
            const float z = row == 0 ? -15.0f : 15.0f;
            plan.blocks.push_back({{x, 3.0f, z}, {12, 6, 10}, roofs[(i + row) % 3]});
        }
    }
    plan.blocks.push_back({{0, 0.5f, 0}, {3, 1, 3}, Grey(0.6f)});  // the square's fountain
    Ring(plan.points, 30.0f, 25.0f, 3);
    plan.points.push_back({-11, 0, 0});
    plan.points.push_back({11, 0, 0});
    plan.playerStart = {0, 0.1f, -6};
    plan.tutorialTarget = {3, 0, 7};
    plan.pickups = {
        {{-6, 0, -4}, PickupKind::Jump, false}, {{6, 0, -4}, PickupKind::Weapon, false},
        {{-6, 0, 4}, PickupKind::Wings, false}, {{6, 0, 4}, PickupKind::Weapon, true},
        {{-30, 0, 0}, PickupKind::Speed, true}, {{30, 0, 0}, PickupKind::Weapon, false}};
    return plan;
}

MapPlan OfficePlan() {
    MapPlan plan;
    plan.name = "Office";
    plan.half = Vector2{30, 22};
    plan.ground = Color(0.3f, 0.36f, 0.55f, 1.0f);
    plan.sky = Color(0.6f, 0.62f, 0.66f, 1.0f);
    plan.horizon = Color(0.9f, 0.9f, 0.88f, 1.0f);
    // Rows of cubicles: low partitions with a gap to walk through, desks inside.
    for (int row = -1; row <= 1; ++row) {
        const float z = 12.0f * float(row);
        plan.blocks.push_back({{-14, 1.1f, z}, {14, 2.2f, 0.3f}, Grey(0.8f)});
        plan.blocks.push_back({{14, 1.1f, z}, {14, 2.2f, 0.3f}, Grey(0.8f)});
        for (int d = 0; d < 3; ++d) {
            plan.blocks.push_back({{-18.0f + 6.0f * float(d), 0.4f, z + 2.5f},
                                   {2.4f, 0.8f, 1.2f},
                                   Color(0.55f, 0.4f, 0.25f, 1)});
            plan.blocks.push_back({{10.0f + 6.0f * float(d), 0.4f, z - 2.5f},
                                   {2.4f, 0.8f, 1.2f},
                                   Color(0.55f, 0.4f, 0.25f, 1)});
        }
    }
    plan.blocks.push_back({{0, 1.5f, 19}, {8, 3, 2}, Color(0.3f, 0.55f, 0.4f, 1)});  // reception
    Ring(plan.points, 26.0f, 18.0f, 3);
    plan.points.push_back({0, 0, 6});
    plan.points.push_back({0, 0, -6});
    plan.playerStart = {0, 0.1f, -16};
    plan.tutorialTarget = {0, 0, -6};
    plan.pickups = {{{-4, 0, -16}, PickupKind::Weapon, false},
                    {{4, 0, -16}, PickupKind::Jump, false},
                    {{0, 0, 0}, PickupKind::Wings, true},
                    {{-26, 0, 6}, PickupKind::Speed, false},
                    {{26, 0, -6}, PickupKind::Weapon, true}};
    return plan;
}

MapPlan WarehousePlan() {
    MapPlan plan;
    plan.name = "Warehouse";
    plan.half = Vector2{34, 24};
    plan.ground = Color(0.55f, 0.53f, 0.5f, 1.0f);
    plan.sky = Color(0.5f, 0.45f, 0.4f, 1.0f);
    plan.horizon = Color(0.8f, 0.7f, 0.55f, 1.0f);
    // Tall racks in aisles, crates stacked at their ends.
    for (int i = 0; i < 5; ++i) {
        const float x = -20.0f + 10.0f * float(i);
        plan.blocks.push_back({{x, 2.5f, 4}, {2, 5, 14}, Color(0.2f, 0.35f, 0.6f, 1)});
        plan.blocks.push_back(
            {{x + 2.5f, 0.75f, -8}, {1.5f, 1.5f, 1.5f}, Color(0.7f, 0.5f, 0.25f, 1)});
    }
    plan.blocks.push_back(
        {{-20, 1.5f, -17}, {6, 3, 4}, Color(0.85f, 0.7f, 0.1f, 1)});  // forklift bay
    Ring(plan.points, 30.0f, 20.0f, 3);
    plan.points.push_back({-15, 0, 4});
    plan.points.push_back({15, 0, 4});
    plan.playerStart = {0, 0.1f, -14};
    plan.tutorialTarget = {5, 0, -4};
    plan.pickups = {{{-5, 0, -14}, PickupKind::Weapon, false},
                    {{5, 0, -14}, PickupKind::Weapon, true},
                    {{-25, 0, 12}, PickupKind::Jump, false},
                    {{25, 0, 12}, PickupKind::Wings, false},
                    {{0, 0, 16}, PickupKind::Speed, true}};
    return plan;
}

}  // namespace

void BuildTownMap(World& world) {
    BuildTimedMap(world, TownPlan());
}

void BuildOfficeMap(World& world) {
    BuildTimedMap(world, OfficePlan());
}

void BuildWarehouseMap(World& world) {
    BuildTimedMap(world, WarehousePlan());
}

}  // namespace content
