#pragma once
#include "platform/core/world.h"

namespace content {

// Seconds of game time between two of the native layer's timed interstitials ("Time").
inline constexpr float kInterstitialPeriod = 120.0f;

// Registers every scene of the game under its build index and name. Each starts at normal
// time, and the first one loaded creates the run's interstitial timer (TimeGame).
void RegisterScenes(engine::World& world);

// The engine demo: a few spinning boxes and short-lived sparks. Runs until the game's own
// scenes take over build index 0.
void BuildDemoScene(engine::World& world);

// The renderer's developer scene (build index 100, "dev"): floor, boxes, a sprite, a scrolling
// line, a monitor fed by a second camera, particles and a sky.
void BuildDevScene(engine::World& world);

// The scenery's developer scene (build index 104, "scenery"): the surface textures, the sun's
// soft shadows and fog down a street of houses.
void BuildSceneryScene(engine::World& world);

// A spectator arena (build index 101, "arena"): nextbots hunt armed humans on the test map
// under a circling camera.
void BuildArenaScene(engine::World& world);

// The shooting range (build index 102, "range"): the first-person player with a weapon in hand,
// cover, pop-up targets, explosive barrels, gas tanks and a few nextbots and humans.
void BuildRangeScene(engine::World& world);

// The sandbox (build index 4, "Sandbox"): free play with spawned nextbots, allies, boxes, the
// car and the physics gun.
inline constexpr int kSandboxBuildIndex = 4;
void BuildSandboxScene(engine::World& world);

// The portal maps: the lab (build index 5, "portal_lab") and the worlds (6, "portal_worlds"),
// each with a teleporter to the other by scene name.
inline constexpr int kPortalLabBuildIndex = 5;
inline constexpr int kPortalWorldsBuildIndex = 6;
void BuildPortalLab(engine::World& world);
void BuildPortalWorlds(engine::World& world);

}  // namespace content
