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
#include "content/scenery_props.h"
#include "content/sound_synth.h"
#include "content/surface_textures.h"
#include "content/ui_kit.h"
#include "matches/horde.h"
#include "matches/level.h"
#include "matches/match_pause.h"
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

// A box that is both seen and collided with. Blocks are written as positional braces, so the order
// of these fields is part of the contract: a new field belongs at the end, with a default, or the
// existing lists would fill the wrong ones.
struct Block {
    // World position of the box's middle, not its foot: a house 6 high stands on the ground at y
    // 3.
    Vector3 centre;
    Vector3 size;
    Color color;  // tints the pattern
    Pattern pattern = Pattern::Concrete;
    float metresPerRepeat = 4.0f;
};

struct PropSpot {
    Prop prop;
    Vector3 at;
    float yaw = 0.0f;
};

// A picture-only box (windows, doors, roofs, road markings): drawn, never collided with.
struct Detail {
    Vector3 centre;
    Vector3 size;
    // The whole look when metresPerRepeat is 0, otherwise the tint of the pattern.
    Color color;
    // Read only when metresPerRepeat is above 0.
    Pattern pattern = Pattern::Concrete;
    float metresPerRepeat = 0.0f;  // 0: a plain colour
};

// Everything that differs from map to map, as plain data. A plan function fills one and
// BuildTimedMap reads it without changing it. Heights are measured from the ground's top face,
// which lies at y 0.
struct MapPlan {
    const char* name;
    // The y component holds the extent along z: {36, 30} gives ground 72 wide in x and 60 deep in
    // z.
    Vector2 half;  // half extents of the ground in x and z
    Color ground;
    Pattern groundPattern = Pattern::Concrete;
    float groundMetresPerRepeat = 4.0f;
    Pattern wallPattern = Pattern::Concrete;
    // The horizon colour also becomes the fog colour.
    Color sky, horizon;
    float fogDensity = 0.01f;
    std::vector<Block> blocks;
    std::vector<PropSpot> props;
    std::vector<Detail> details;
    // Become the level's MovePos in this order.
    std::vector<Vector3> points;
    // Shared by the players of both modes; the plans put it at y 0.1, just above the ground.
    Vector3 playerStart;
    Vector3 tutorialTarget;
    std::vector<PickupSpot> pickups;
    // Played as an armed human whatever mode the game manager holds.
    bool hunmanOnly = false;
};

// Builds two objects: an unscaled parent with the tag and the collider, and a child that alone
// carries the scale. The collider's size is therefore in metres as given; scaling the parent as
// well would apply the size twice.
void SolidBlock(World& world, const std::string& name, const Block& b) {
    GameObject& go = world.CreateGameObject(name);
    go.set_tag(SurfaceTagOf(b.pattern));
    go.transform().set_position(b.centre);
    go.AddComponent<BoxCollider>().set_size(b.size);
    GameObject& look = world.CreateGameObject("Look", &go.transform());
    look.transform().set_localScale(b.size);
    AddShape(look, PrimitiveType::Cube, PatternMaterial(b.pattern, b.color, b.metresPerRepeat));
}

// With no collider to keep unscaled, one object is enough here and takes the scale itself. A
// metresPerRepeat of 0 or less selects the flat colour.
void DetailBox(World& world, const Detail& d) {
    GameObject& go = world.CreateGameObject("Detail");
    go.transform().set_position(d.centre);
    go.transform().set_localScale(d.size);
    AddShape(go, PrimitiveType::Cube,
             d.metresPerRepeat > 0.0f ? PatternMaterial(d.pattern, d.color, d.metresPerRepeat)
                                      : MakeMaterial(d.color));
}

// A square ring of points `r` from the centre, `n` to a side.
void Ring(std::vector<Vector3>& points, float rx, float rz, int n) {
    // Adds 4 * n points on a rectangle with half extents rx and rz. t starts at -1 and stops one
    // step short of 1, because the far corner is the first point of the next side; so no corner
    // comes twice. For n = 3, t is -1, -1/3 and 1/3, and with rx = 30 the first side gets x = -30,
    // -10 and 10. With n = 0 nothing is added and the division is not reached.
    for (int i = 0; i < n; ++i) {
        const float t = -1.0f + 2.0f * float(i) / float(n);
        // Each pass adds one point per side, so neighbours in the list lie on successive sides
        // rather than next to each other. The first pass gives the four corners.
        points.emplace_back(t * rx, 0.0f, -rz);
        points.emplace_back(rx, 0.0f, t * rz);
        points.emplace_back(-t * rx, 0.0f, rz);
        points.emplace_back(-rx, 0.0f, -t * rz);
    }
}

// The walls that keep everyone on the ground, and the volume that kills what leaves it.
void Bounds(World& world, const MapPlan& plan) {
    // The walls stand just outside the ground, their inner faces on its edge, and rise from y 0 to
    // 4.
    const Color wall(0.8f, 0.8f, 0.82f, 1.0f);
    const float hx = plan.half.x, hz = plan.half.y;
    const Pattern p = plan.wallPattern;
    // The north and south walls are 2 longer than the ground so that they also close the corners.
    // For hx = 36 they reach from -37 to 37, exactly the outer faces of the east and west walls,
    // which need only the ground's own depth.
    SolidBlock(world, "Wall North", {{0, 2, hz + 0.5f}, {2 * hx + 2, 4, 1}, wall, p});
    SolidBlock(world, "Wall South", {{0, 2, -hz - 0.5f}, {2 * hx + 2, 4, 1}, wall, p});
    SolidBlock(world, "Wall East", {{hx + 0.5f, 2, 0}, {1, 4, 2 * hz}, wall, p});
    SolidBlock(world, "Wall West", {{-hx - 0.5f, 2, 0}, {1, 4, 2 * hz}, wall, p});
    GameObject& bounds = world.CreateGameObject("MapDead");
    bounds.set_tag("MapDead");
    bounds.set_layer(kZoneLayer);
    bounds.transform().set_position(Vector3(0.0f, 10.0f, 0.0f));
    BoxCollider& volume = bounds.AddComponent<BoxCollider>();
    // Everyone plays inside this box, so it has to be a trigger: it must report what passes its
    // faces without pushing anything.
    volume.set_isTrigger(true);
    // Centred at y 10 and 40 high, it spans y -10 to 30, and it extends 4 past the ground on each
    // side. That is 3 beyond the walls' outer faces, so touching a wall is still well inside,
    // while a fall off the map leaves it through the bottom.
    volume.set_size(Vector3(2 * hx + 8, 40.0f, 2 * hz + 8));
}

// The character's own reward buttons on the weapon offer.
void AddRewardButtons(Transform& offer, Character& character) {
    // The click handlers run long after this function has returned, so they capture their own copy
    // of the Ref and not the parameter.
    Ref<Character> c(character);
    // The two buttons are 400 wide and centred at x 280 and 720, so they cover 80 to 480 and 520
    // to 920, with a gap of 40 between them.
    ui::Button(
        offer, "Btn AdsRanmanWeapon", "看视频 随机武器", Vector2(280.0f, 280.0f),
        Vector2(400.0f, 110.0f), [c] { c->AdsRanmanWeapon(); }, ui::kGreen);
    ui::Button(
        offer, "Btn AdsReload", "看视频 补满弹药", Vector2(720.0f, 280.0f), Vector2(400.0f, 110.0f),
        [c] { c->AdsReload(); }, ui::kGreen);
}

// On the tutorial's panel, beside its pages: the character's tutorial weapon.
void AddTutorialWeaponButton(Transform& tutorial, Character& character) {
    // Copied into the handler, as in AddRewardButtons.
    Ref<Character> c(character);
    ui::Button(
        tutorial, "Btn TutorialWeapon", "领取训练步枪", Vector2(950.0f, 50.0f),
        Vector2(260.0f, 80.0f), [c] { c->TutorialBtn(0); }, ui::kGreen);
}

// Makes the Level and hands it what comes from the plan, the profile and the templates. The
// screens, players, tutorial target and horde are linked later by BuildTimedMap and AddHorde, so
// the returned level is not complete yet.
Level& BuildLevel(World& world, const MapPlan& plan) {
    GameObject& go = world.CreateGameObject("Level");
    Level& level = go.AddComponent<Level>();
    int n = 0;
    // Names count from 0 and match the index in MovePos: twelve ring points and two extra ones
    // become "MovePos 0" to "MovePos 13".
    for (const Vector3& at : plan.points) {
        GameObject& point =
            world.CreateGameObject("MovePos " + std::to_string(n++), &go.transform());
        point.transform().set_position(at);
        level.MovePos.push_back(point.transform());
    }
    // Dereferenced without a check, so a player profile with its PlayerNextSkin must exist before
    // a map is built.
    level.nextSkins = PlayerProfile()->PlayerNextSkin->nexts;
    level.NextbotTemplate = NextbotPrefab();
    level.Humman = HummanPrefab();
    return level;
}

// The horde, off until the level plays the map that way, and its wave label under the clock.
void AddHorde(Level& level) {
    // Sits on the level's own object, and the two refer to each other.
    Horde& horde = level.gameObject().AddComponent<Horde>();
    horde.set_enabled(false);
    horde.level = level;
    level.horde = horde;
    // RoundTimerPanl must already be set and have a parent. BuildLevel does not set it, so this
    // function may only run after the match's screens are built.
    Transform& canvas = *level.RoundTimerPanl->transform().parent();
    GameObject& panel = ui::Panel(canvas, "HordePanl", Vector2(960.0f, 940.0f),
                                  Vector2(440.0f, 60.0f), Color(0.0f, 0.0f, 0.0f, 0.4f), false);
    // Placed in the panel's frame, not the canvas's: (220, 30) is the middle of the 440 x 60
    // panel.
    horde.waveText = ui::Label(panel.transform(), "HordeWave", "", Vector2(220.0f, 30.0f),
                               Vector2(440.0f, 60.0f), 36);
    // The panel starts hidden; the level gets it here so that it can be shown for a horde.
    level.HordePanl = panel;
}

// Builds a whole map in an order that matters: the mode is settled first, then come the scenery
// and the level, then the screens, which need the level, then the players, which need the screens,
// and finally what hangs on all of these. Moving a step up can leave it with a link that is not
// set yet.
void BuildTimedMap(World& world, const MapPlan& plan) {
    GameManager& manager = EnsureGameManager(world);
    // Has to come before BuildMatchScreens, which is given GameMod. It overwrites the manager's
    // own field and nothing here puts the old mode back.
    if (plan.hunmanOnly || manager.Horde) manager.GameMod = PlayerEnum::Hunman;
    // Present before the load ends, so the mesh is baked with the scene.
    world.GetSubsystem<NavigationSystem>();
    ConfigureActorLayers(world);
    RenderSettings::set_skybox(RenderSettings::CreateSkyMaterial(plan.sky, plan.horizon));
    // Far things fade into the horizon's colour, which the sky also fades to.
    RenderSettings::set_fog(true);
    RenderSettings::set_fogMode(FogMode::ExponentialSquared);
    RenderSettings::set_fogColor(plan.horizon);
    // With squared exponential fog the share of an object's colour that remains is exp(-(density *
    // distance)^2). At a density of 0.012 and 60 metres that is exp(-0.52), about 0.6, so small
    // changes to a plan's density show strongly at the far end.
    RenderSettings::set_fogDensity(plan.fogDensity);
    GameObject& sun = world.CreateGameObject("Sun");
    // Low, from the right and a little behind the players' start: the sides they face are lit
    // and long shadows fall across their view.
    sun.transform().set_rotation(Euler(35.0f, 290.0f, 0.0f));
    Light& light = sun.AddComponent<Light>();
    light.set_shadows(LightShadows::Soft);
    light.set_shadowStrength(0.85f);

    // One metre thick and centred at y -0.5, which puts its top face at y 0, the height all the
    // plans' positions count from.
    SolidBlock(world, "Ground",
               {{0, -0.5f, 0},
                {2 * plan.half.x, 1, 2 * plan.half.y},
                plan.ground,
                plan.groundPattern,
                plan.groundMetresPerRepeat});
    int n = 0;
    // Blocks are numbered from 1, unlike the points.
    for (const Block& b : plan.blocks) SolidBlock(world, "Block " + std::to_string(++n), b);
    for (const PropSpot& p : plan.props) PlaceProp(world, p.prop, p.at, p.yaw);
    for (const Detail& d : plan.details) DetailBox(world, d);
    Bounds(world, plan);

    // Comes before the screens and players because both are tied to this level.
    Level& level = BuildLevel(world, plan);
    MatchScreens screens = BuildMatchScreens(world, level, manager.GameMod);

    // Both players exist; the level switches on the one of the mode.
    level.player = PlacePlayer(world, PlayerEnum::Hunman, plan.playerStart, screens);
    // Stands on the same spot as the other player, which works because only the one of the current
    // mode is switched on.
    level.Nextbotplayer = PlacePlayer(world, PlayerEnum::Nextbots, plan.playerStart, screens);
    // The pause gets both players, so it does not depend on which mode is played. It can only be
    // filled once both are placed.
    screens.pause->players = {level.player, level.Nextbotplayer};
    // Only the Hunman player gets these buttons, and it must carry a Character, since the result
    // is dereferenced unchecked.
    AddRewardButtons(*screens.weaponOffer, *level.player->GetComponent<Character>());
    AddTutorialWeaponButton(level.TutorialPanl->transform(),
                            *level.player->GetComponent<Character>());

    // An instance of the same prefab the level holds as its NextbotTemplate, so it must have an AI
    // component.
    GameObject& target = Instantiate(NextbotPrefab(), plan.tutorialTarget, QuaternionIdentity());
    target.set_name("Tutorial Target");
    AI& ai = *target.GetComponent<AI>();
    // Frozen where it stands until it is shot.
    ai.roleState = RoleState::Tutorial;
    // Lets the level find this one among the other bots.
    level.TutorialAI = ai;

    PlacePickups(world, plan.pickups);
    AddHorde(level);
}

// A grey with slightly more blue, for a cool tone. Keep v at or below about 0.96 if blue is to
// stay within 1: 0.95 gives 0.988.
Color Grey(float v) {
    return Color(v, v, v * 1.04f, 1.0f);
}

// A street along x through the middle, a row of three houses on each side, and open grass behind
// them where the outer points run.
MapPlan TownPlan() {
    MapPlan plan;
    plan.name = "Town";
    plan.half = Vector2{36, 30};
    plan.ground = Color(1.0f, 1.0f, 1.0f, 1.0f);
    plan.groundPattern = Pattern::Grass;
    plan.groundMetresPerRepeat = 3.0f;
    plan.wallPattern = Pattern::Brick;
    plan.sky = Color(0.35f, 0.55f, 0.9f, 1.0f);
    plan.horizon = Color(0.85f, 0.88f, 0.92f, 1.0f);
    plan.fogDensity = 0.012f;
    // Two rows of brick houses along a main street, with alleys between them: each with a
    // roof, a door and windows on the street side.
    const Color bricks[] = {
        {1.0f, 0.9f, 0.85f, 1}, {1.0f, 1.0f, 0.95f, 1}, {0.85f, 0.85f, 0.9f, 1}};
    const Color roofs[] = {{0.5f, 0.25f, 0.2f, 1}, {0.3f, 0.3f, 0.33f, 1}, {0.35f, 0.4f, 0.5f, 1}};
    const Color glass(0.25f, 0.35f, 0.45f, 1.0f), door(0.4f, 0.25f, 0.15f, 1.0f);
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < 3; ++i) {
            // House centres at x -22, 0 and 22. With houses 12 wide this leaves alleys 10 wide,
            // from -16 to -6 and from 6 to 16.
            const float x = -22.0f + 22.0f * float(i);
            const float z = row == 0 ? -15.0f : 15.0f;
            // The wall's face is at 10 (centre 15, depth 10). Doors and windows are 0.1 thick
            // around 9.97, so they span 9.92 to 10.02 and stand 0.08 proud of the bricks; flush
            // faces would flicker against each other.
            const float front = row == 0 ? -9.97f : 9.97f;  // the street side's face
            plan.blocks.push_back(
                {{x, 3.0f, z}, {12, 6, 10}, bricks[(i + row) % 3], Pattern::Brick, 3.0f});
            // The roof slab lies from y 6.0 to 6.3, right on top of the 6 high house, and
            // overhangs it by 0.4 on every side. Adding the row to the index shifts the colours by
            // one, so houses facing each other across the street differ.
            plan.details.push_back({{x, 6.15f, z},
                                    {12.8f, 0.3f, 10.8f},
                                    roofs[(i + row) % 3],
                                    Pattern::Concrete,
                                    3.0f});
            plan.details.push_back(
                {{x, 1.1f, front}, {1.2f, 2.2f, 0.1f}, door, Pattern::Wood, 1.5f});
            // Four windows upstairs, but only the outer two downstairs, where the door takes the
            // middle. They give no metresPerRepeat and so get a plain glass colour.
            for (float wx : {-4.0f, -2.0f, 2.0f, 4.0f})
                plan.details.push_back({{x + wx, 4.1f, front}, {1.1f, 1.3f, 0.1f}, glass});
            for (float wx : {-4.0f, 4.0f})
                plan.details.push_back({{x + wx, 1.6f, front}, {1.1f, 1.3f, 0.1f}, glass});
        }
    }
    // The street and its pavements, laid on the grass.
    plan.details.push_back(
        {{0, 0.01f, 0}, {72, 0.02f, 12}, Color(0.45f, 0.45f, 0.47f, 1), Pattern::Concrete, 6.0f});
    // The street ends at z 6 and each pavement covers 5.7 to 6.9, so they overlap by 0.3. The
    // pavement's top is at 0.06 and the street's at 0.02; the differing heights keep the overlap
    // from flickering and hide the seam.
    for (float z : {-6.3f, 6.3f})
        plan.details.push_back(
            {{0, 0.03f, z}, {72, 0.06f, 1.2f}, Color(0.9f, 0.9f, 0.88f, 1), Pattern::Tiles, 1.5f});
    plan.blocks.push_back(
        {{0, 0.5f, 0}, {3, 1, 3}, Grey(0.85f), Pattern::Concrete, 2.0f});  // the square's fountain
    // Water on the solid basin, whose top is at y 1: the sheet reaches 1.045 and stays 0.2 inside
    // the rim.
    plan.details.push_back({{0, 1.02f, 0}, {2.6f, 0.05f, 2.6f}, Color(0.3f, 0.5f, 0.75f, 1)});
    plan.props = {{Prop::Bench, {-16, 0, -8.3f}, 180},
                  {Prop::Bench, {16, 0, -8.3f}, 180},
                  {Prop::Bench, {-16, 0, 8.3f}},
                  {Prop::Bench, {16, 0, 8.3f}},
                  {Prop::LampPost, {-11, 0, -8.8f}, 90},
                  {Prop::LampPost, {11, 0, -8.8f}, 90},
                  {Prop::LampPost, {-11, 0, 8.8f}, -90},
                  {Prop::LampPost, {11, 0, 8.8f}, -90},
                  {Prop::LampPost, {-27, 0, 8.8f}, -90},
                  {Prop::LampPost, {27, 0, -8.8f}, 90},
                  {Prop::ParkedCar, {-24, 0, -4.5f}},
                  {Prop::ParkedCar, {24, 0, 4.5f}, 180},
                  {Prop::ParkedCar, {-18, 0, 4.6f}, 180},
                  {Prop::Tree, {0, 0, -25}},
                  {Prop::Tree, {-20, 0, -25}},
                  {Prop::Tree, {20, 0, -25}},
                  {Prop::Tree, {0, 0, 25}},
                  {Prop::Tree, {-20, 0, 25}},
                  {Prop::Tree, {20, 0, 25}},
                  {Prop::Planter, {-11, 0, -12}},
                  {Prop::Planter, {11, 0, 12}},
                  {Prop::Bin, {-16.5f, 0, -9.3f}},
                  {Prop::Bin, {16.5f, 0, 9.3f}},
                  {Prop::Bin, {-30, 0, -12}}};
    // Twelve points round the outside of the houses, which end at x 28 and z 20, so none falls
    // inside a block. The trees at z -25 and 25 stand at x 0 and ±20, between the points at ±10
    // and ±30.
    Ring(plan.points, 30.0f, 25.0f, 3);
    // Two more in the street, one on each side of the fountain.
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

// Three rows of partitions, each split in two by a wide central passage, with the start at one end
// and the reception at the other. It sets no wallPattern and so keeps the concrete default.
MapPlan OfficePlan() {
    MapPlan plan;
    plan.name = "Office";
    plan.half = Vector2{30, 22};
    plan.ground = Color(0.8f, 0.85f, 0.95f, 1.0f);
    plan.groundPattern = Pattern::Tiles;
    plan.groundMetresPerRepeat = 2.4f;
    plan.sky = Color(0.6f, 0.62f, 0.66f, 1.0f);
    plan.horizon = Color(0.9f, 0.9f, 0.88f, 1.0f);
    plan.fogDensity = 0.01f;
    // Rows of cubicles: low partitions with a gap to walk through, desks inside.
    const Color desk(0.95f, 0.85f, 0.75f, 1);
    for (int row = -1; row <= 1; ++row) {
        // Rows at z -12, 0 and 12. The partitions cover x -21 to -7 and 7 to 21, leaving a passage
        // 14 wide in the middle and 9 at each outer wall.
        const float z = 12.0f * float(row);
        plan.blocks.push_back(
            {{-14, 1.1f, z}, {14, 2.2f, 0.3f}, Grey(0.95f), Pattern::Concrete, 3});
        plan.blocks.push_back({{14, 1.1f, z}, {14, 2.2f, 0.3f}, Grey(0.95f), Pattern::Concrete, 3});
        for (int d = 0; d < 3; ++d) {
            // Desks at x -18, -12 and -6 on the left and 10, 16 and 22 on the right. The left ones
            // stand on the +z side of their partition, the right ones on the -z side.
            const float left = -18.0f + 6.0f * float(d), right = 10.0f + 6.0f * float(d);
            plan.blocks.push_back(
                {{left, 0.4f, z + 2.5f}, {2.4f, 0.8f, 1.2f}, desk, Pattern::Wood, 2.0f});
            plan.blocks.push_back(
                {{right, 0.4f, z - 2.5f}, {2.4f, 0.8f, 1.2f}, desk, Pattern::Wood, 2.0f});
            // A monitor on each desk.
            plan.details.push_back({{left, 1.05f, z + 2.6f}, {0.7f, 0.45f, 0.06f}, Grey(0.1f)});
            plan.details.push_back({{right, 1.05f, z - 2.6f}, {0.7f, 0.45f, 0.06f}, Grey(0.1f)});
            // Beyond the desk as seen from the partition: the desk ends at z + 3.1 and the chair
            // is centred at z + 3.65.
            plan.props.push_back({Prop::Chair, {left, 0, z + 3.65f}, 180});
            plan.props.push_back({Prop::Chair, {right, 0, z - 3.65f}});
        }
    }
    plan.blocks.push_back(
        {{0, 1.5f, 19}, {8, 3, 2}, Color(0.9f, 0.95f, 0.9f, 1), Pattern::Wood, 2.0f});  // reception
    for (float x : {-4.5f, 4.5f})
        for (float z : {-6.0f, 6.0f}) plan.props.push_back({Prop::Pillar, {x, 0, z}});
    // Appended, not assigned as in the other plans: the loops above have already put chairs and
    // pillars in the list, and an assignment would drop them.
    plan.props.insert(plan.props.end(), {{Prop::Cabinet, {-20, 0, 21.3f}, 180},
                                         {Prop::Cabinet, {-19, 0, 21.3f}, 180},
                                         {Prop::Cabinet, {19, 0, 21.3f}, 180},
                                         {Prop::Cabinet, {20, 0, 21.3f}, 180},
                                         {Prop::Cabinet, {-29.3f, 0, -2}, 90},
                                         {Prop::Cabinet, {29.3f, 0, 2}, -90},
                                         {Prop::PottedPlant, {-28.5f, 0, 20.5f}},
                                         {Prop::PottedPlant, {28.5f, 0, 20.5f}},
                                         {Prop::PottedPlant, {-28.5f, 0, -20.5f}},
                                         {Prop::PottedPlant, {28.5f, 0, -20.5f}},
                                         {Prop::PottedPlant, {-5, 0, 19}},
                                         {Prop::PottedPlant, {5, 0, 19}},
                                         {Prop::WaterCooler, {-12, 0, -21.3f}},
                                         {Prop::WaterCooler, {12, 0, -21.3f}}});
    // The points nearest the reception are at x ±8.67 and z 18, clear of its block, which covers x
    // -4 to 4.
    Ring(plan.points, 26.0f, 18.0f, 3);
    plan.points.push_back({0, 0, 6});
    plan.points.push_back({0, 0, -6});
    plan.playerStart = {0, 0.1f, -16};
    // Straight ahead of the start, 10 away, through the central gap of the row at z -12, so no
    // partition hides it. It is also one of the points added above.
    plan.tutorialTarget = {0, 0, -6};
    // The pickups at (-26, 6) and (26, -6) lie on points of the ring, but their places are typed
    // by hand: changing the ring's extents or count does not move them.
    plan.pickups = {{{-4, 0, -16}, PickupKind::Weapon, false},
                    {{4, 0, -16}, PickupKind::Jump, false},
                    {{0, 0, 0}, PickupKind::Wings, true},
                    {{-26, 0, 6}, PickupKind::Speed, false},
                    {{26, 0, -6}, PickupKind::Weapon, true}};
    return plan;
}

// Five parallel racks with aisles between them. hunmanOnly makes BuildTimedMap switch the game
// manager to Hunman, whatever was chosen before.
MapPlan WarehousePlan() {
    MapPlan plan;
    plan.name = "Warehouse";
    plan.hunmanOnly = true;
    plan.half = Vector2{34, 24};
    plan.ground = Color(0.9f, 0.88f, 0.85f, 1.0f);
    plan.groundPattern = Pattern::Concrete;
    plan.groundMetresPerRepeat = 5.0f;
    plan.wallPattern = Pattern::Metal;
    plan.sky = Color(0.5f, 0.45f, 0.4f, 1.0f);
    plan.horizon = Color(0.8f, 0.7f, 0.55f, 1.0f);
    plan.fogDensity = 0.018f;
    // Tall racks in aisles, crates stacked at their ends, pallets and barrels along the walls.
    for (int i = 0; i < 5; ++i) {
        // Racks at x -20, -10, 0, 10 and 20, each 2 wide, leave aisles 8 wide. They run from z -3
        // to 11.
        const float x = -20.0f + 10.0f * float(i);
        plan.blocks.push_back(
            {{x, 2.5f, 4}, {2, 5, 14}, Color(0.45f, 0.6f, 0.95f, 1), Pattern::Metal, 2.0f});
        // One crate per rack, off its end and shifted 2.5 in x, so it narrows the way into the
        // aisle without closing it. The texture repeats every 1.5 metres, the crate's own size, so
        // each face shows the pattern once.
        plan.blocks.push_back({{x + 2.5f, 0.75f, -8},
                               {1.5f, 1.5f, 1.5f},
                               Color(0.95f, 0.8f, 0.6f, 1),
                               Pattern::Wood,
                               1.5f});
        // Shelves with their loads, on the rack's sides.
        for (float y : {1.6f, 3.3f})
            plan.details.push_back({{x, y, 4}, {2.3f, 0.08f, 14.1f}, Color(0.9f, 0.55f, 0.15f, 1)});
    }
    plan.blocks.push_back({{-20, 1.5f, -17},
                           {6, 3, 4},
                           Color(1.0f, 0.85f, 0.3f, 1),
                           Pattern::Metal,
                           2.0f});  // forklift bay
    // Hazard stripes along the aisles' ends.
    plan.details.push_back({{0, 0.01f, -3.6f}, {44, 0.02f, 0.25f}, Color(0.95f, 0.8f, 0.1f, 1)});
    plan.props = {{Prop::Forklift, {-12, 0, -17}, 90}, {Prop::Pallet, {28, 0, -14}},
                  {Prop::Pallet, {29.5f, 0, -14}},     {Prop::Pallet, {28, 0, -12.4f}, 90},
                  {Prop::Barrels, {20, 0, -18}},       {Prop::Barrels, {-28, 0, 17}},
                  {Prop::CrateStack, {-26, 0, -20}},   {Prop::CrateStack, {26, 0, 20}},
                  {Prop::Pallet, {-31.5f, 0, 4}},      {Prop::Pallet, {31.5f, 0, 0}},
                  {Prop::Pillar, {-15, 0, -8}},        {Prop::Pillar, {15, 0, -8}},
                  {Prop::Pillar, {-15, 0, 16}},        {Prop::Pillar, {15, 0, 16}}};
    Ring(plan.points, 30.0f, 20.0f, 3);
    // In the middle of the two aisles between x -20 and -10 and between 10 and 20, since the ring
    // only goes round the racks.
    plan.points.push_back({-15, 0, 4});
    plan.points.push_back({15, 0, 4});
    plan.playerStart = {0, 0.1f, -14};
    // In front of an aisle, one metre short of the racks' ends at z -3.
    plan.tutorialTarget = {5, 0, -4};
    plan.pickups = {{{-5, 0, -14}, PickupKind::Weapon, false},
                    {{5, 0, -14}, PickupKind::Weapon, true},
                    {{-25, 0, 12}, PickupKind::Jump, false},
                    {{25, 0, 12}, PickupKind::Wings, false},
                    {{0, 0, 16}, PickupKind::Speed, true}};
    return plan;
}

}  // namespace

// The plan is a temporary that is gone once the call returns, so the builder has to copy whatever
// the map keeps from it. The same holds for the other two maps.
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
