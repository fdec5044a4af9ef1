// The two portal maps. The lab (build index 5): a hall whose walls take portals or refuse
// them, panels of several sizes, a sealed ledge reached only through a portal, boxes to throw
// through, and a teleporter to the worlds. The worlds (build index 6): a courtyard with a
// doorway between a day sky and a dusk sky, portal walls and a teleporter back to the lab.
#include "content/portal_templates.h"
#include "content/scenes.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/render.h"
#include "portals/player_controller.h"
#include "portals/portal.h"
#include "portals/tarvo_portal.h"

namespace content {

using namespace engine;

namespace {

const Color kTakes{0.86f, 0.86f, 0.84f, 1.0f};    // light: takes portals
const Color kRefuses{0.22f, 0.24f, 0.28f, 1.0f};  // dark metal: refuses them
const Color kFloor{0.55f, 0.57f, 0.6f, 1.0f};
const Color kAccent{0.95f, 0.8f, 0.25f, 1.0f};

Collider* ColliderOf(GameObject& go) {
    return go.GetComponent<Collider>();
}

// The lab is roofed, so only the open worlds take the sun's shadows.
void Lighting(LightShadows shadows) {
    GameObject& sun = CreateGameObject("Sun");
    sun.transform().set_rotation(Euler(55.0f, -35.0f, 0.0f));
    Light& light = sun.AddComponent<Light>();
    light.set_color(Color(1.0f, 0.96f, 0.9f));
    light.set_shadows(shadows);
    light.set_shadowStrength(0.7f);
    RenderSettings::set_ambientLight({0.42f, 0.43f, 0.48f, 1.0f});
}

// A hall 30 x 30 and 10 high around the origin; returns the wall a portal starts on.
struct Hall {
    GameObject* north = nullptr;
};
Hall BuildHall() {
    Hall hall;
    PortalWall("Floor", {0.0f, -0.5f, 0.0f}, {32.0f, 1.0f, 32.0f}, kPortalSurfaceLayer, kFloor);
    PortalWall("Ceiling", {0.0f, 10.5f, 0.0f}, {32.0f, 1.0f, 32.0f}, kNoPortalLayer, kRefuses);
    hall.north = &PortalWall("North Wall", {0.0f, 5.0f, 15.5f}, {32.0f, 10.0f, 1.0f},
                             kPortalSurfaceLayer, kTakes);
    PortalWall("West Wall", {-15.5f, 5.0f, 0.0f}, {1.0f, 10.0f, 32.0f}, kPortalSurfaceLayer,
               kTakes);
    PortalWall("East Wall", {15.5f, 5.0f, 0.0f}, {1.0f, 10.0f, 32.0f}, kNoPortalLayer, kRefuses);
    PortalWall("South Wall", {0.0f, 5.0f, -15.5f}, {32.0f, 10.0f, 1.0f}, kNoPortalLayer, kRefuses);
    return hall;
}

}  // namespace

void BuildPortalLab(World&) {
    Lighting(LightShadows::None);
    const auto day = DaySky();
    RenderSettings::set_skybox(day);
    const Hall hall = BuildHall();

    // Panels on the refusing walls: a tight one just the portal's size, a wide one, a tall
    // strip, and a pillar against the north wall that portals are pushed away from.
    PortalWall("Tight Panel", {15.0f - 0.1f, 2.6f, -6.0f}, {0.2f, 4.4f, 2.4f}, kPortalSurfaceLayer,
               kTakes);
    PortalWall("Wide Panel", {15.0f - 0.1f, 4.0f, 6.0f}, {0.2f, 6.0f, 8.0f}, kPortalSurfaceLayer,
               kTakes);
    GameObject& strip = PortalWall("Tall Strip", {-4.0f, 5.0f, -15.0f + 0.1f}, {2.6f, 9.0f, 0.2f},
                                   kPortalSurfaceLayer, kTakes);
    PortalWall("Pillar", {6.0f, 5.0f, 14.0f}, {1.0f, 10.0f, 2.0f}, kNoPortalLayer, kRefuses);

    // The ledge: a sealed room up on the south-east corner. Its front has only a slit, too
    // low to fly through but wide enough to shoot a portal through onto its back wall.
    const float y = 6.0f;
    PortalWall("Ledge Floor", {10.5f, y - 0.25f, -12.0f}, {9.0f, 0.5f, 6.0f}, kNoPortalLayer,
               kRefuses);
    PortalWall("Ledge Roof", {10.5f, y + 5.25f - 1.0f, -12.0f}, {9.0f, 0.5f, 6.0f}, kNoPortalLayer,
               kRefuses);
    PortalWall("Ledge Side", {6.25f, y + 2.0f, -12.0f}, {0.5f, 4.5f, 6.0f}, kNoPortalLayer,
               kRefuses);
    PortalWall("Ledge Front Low", {10.5f, y + 1.0f, -9.25f}, {9.0f, 2.0f, 0.5f}, kNoPortalLayer,
               kRefuses);
    PortalWall("Ledge Front High", {10.5f, y + 3.2f, -9.25f}, {9.0f, 1.6f, 0.5f}, kNoPortalLayer,
               kRefuses);
    PortalWall("Ledge Back Panel", {10.5f, y + 2.1f, -14.8f}, {6.0f, 4.4f, 0.2f},
               kPortalSurfaceLayer, kTakes);
    PortalWall("Ledge Goal", {12.5f, y + 0.5f, -12.0f}, Vector3(1.0f), kNoPortalLayer, kAccent);

    // Portals start facing each other down the hall, so the view through them recurses.
    const PortalPairParts portals =
        CreatePortalPair({{-4.0f, 2.5f, 15.0f}, QuaternionIdentity(), ColliderOf(*hall.north)},
                         {{-4.0f, 2.5f, -14.8f}, Euler(0.0f, 180.0f, 0.0f), ColliderOf(strip)});
    CreatePortalPlayer({-3.4f, 3.0f, 7.0f}, -4.0f, portals, day);

    const Color boxColours[] = {{0.85f, 0.3f, 0.25f, 1.0f},
                                {0.3f, 0.7f, 0.35f, 1.0f},
                                {0.3f, 0.45f, 0.9f, 1.0f},
                                {0.9f, 0.6f, 0.2f, 1.0f}};
    for (int i = 0; i < 4; ++i)
        PortalBox("Box " + std::to_string(i + 1), {-8.0f + 1.5f * float(i), 0.3f, -2.0f},
                  boxColours[i]);

    CreateTeleporter({-11.0f, 0.75f, -11.0f}, "portal_worlds", "天空之门");
}

void BuildPortalWorlds(World&) {
    Lighting(LightShadows::Soft);
    const auto day = DaySky();
    const auto dusk = DuskSky();
    RenderSettings::set_skybox(day);

    PortalWall("Courtyard", {0.0f, -0.5f, 0.0f}, {48.0f, 1.0f, 48.0f}, kPortalSurfaceLayer, kFloor);
    GameObject& north = PortalWall("North Wall", {0.0f, 4.0f, 20.5f}, {30.0f, 8.0f, 1.0f},
                                   kPortalSurfaceLayer, kTakes);
    GameObject& east = PortalWall("East Wall", {20.5f, 4.0f, 0.0f}, {1.0f, 8.0f, 30.0f},
                                  kPortalSurfaceLayer, kTakes);
    PortalWall("West Wall", {-20.5f, 4.0f, 0.0f}, {1.0f, 8.0f, 30.0f}, kNoPortalLayer, kRefuses);
    for (int i = 0; i < 4; ++i)
        PortalWall("Column " + std::to_string(i + 1), {-12.0f + 8.0f * float(i), 3.0f, 8.0f},
                   {1.2f, 6.0f, 1.2f}, kNoPortalLayer, kRefuses);

    // The doorway: a frame, a surface showing the other world's sky, and a trigger the player's
    // body passes through.
    PortalWall("Doorway Left", {-1.35f, 2.25f, 0.0f}, {0.5f, 4.5f, 0.5f}, kNoPortalLayer, kAccent);
    PortalWall("Doorway Right", {1.35f, 2.25f, 0.0f}, {0.5f, 4.5f, 0.5f}, kNoPortalLayer, kAccent);
    PortalWall("Doorway Top", {0.0f, 4.75f, 0.0f}, {3.2f, 0.5f, 0.5f}, kNoPortalLayer, kAccent);
    GameObject& doorway = CreatePrimitive(PrimitiveType::Quad, "Doorway");
    doorway.set_layer(kPortalTriggerLayer);
    doorway.transform().set_position({0.0f, 2.25f, 0.0f});
    doorway.transform().set_localScale({2.2f, 4.5f, 1.0f});
    doorway.GetComponent<MeshRenderer>()->set_sharedMaterial(dusk);
    auto& volume = doorway.AddComponent<BoxCollider>();
    volume.set_isTrigger(true);
    volume.set_size({1.0f, 1.0f, 2.0f});

    const PortalPairParts portals =
        CreatePortalPair({{-6.0f, 2.5f, 20.0f}, QuaternionIdentity(), ColliderOf(north)},
                         {{20.0f, 2.5f, -6.0f}, Euler(0.0f, 90.0f, 0.0f), ColliderOf(east)});
    const PortalPlayerParts player = CreatePortalPlayer({0.0f, 2.0f, -8.0f}, 0.0f, portals, day);

    auto& swap = doorway.AddComponent<TarvoPortal>();
    swap.player = player.player->GetComponent<Rigidbody>();
    // Through the doorway the dusk world is around you and the doorway shows the day.
    swap.portalMaterials = {dusk, day};

    CreateTeleporter({12.0f, 0.75f, -12.0f}, "portal_lab", "传送门实验室");
}

}  // namespace content
