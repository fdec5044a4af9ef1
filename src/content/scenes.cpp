#include "content/scenes.h"

#include "content/menu_scene.h"
#include "content/timed_maps.h"

#include "character/character_behaviour.h"
#include "content/projectile_templates.h"
#include "content/surface_textures.h"
#include "matches/time_game.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace content {

namespace {

// What every scene starts with, whichever button loaded it: normal time (a pause or an offer
// may have stopped it in the scene left behind), and the periodic interstitial's timer, which
// the first scene creates and which then lasts for the whole run.
engine::SceneManager::Builder GameScene(void (*build)(engine::World&)) {
    return [build](engine::World& world) {
        engine::Time::set_timeScale(1.0f);
        if (!TimeGame::instance) {
            engine::GameObject& timer = world.CreateGameObject("TimeGame");
            timer.AddComponent<TimeGame>().TargetTime = kInterstitialPeriod;
        }
        build(world);
    };
}

}  // namespace

void RegisterScenes(engine::World& world) {
    // The scenes' components reach their player character through the game-mode service.
    Velmora::Brackfield::CharacterBehaviour::BindGameModeService();
    RegisterProjectileTemplates();
    // Drawn once per process, here rather than in the first map's load.
    PrepareSurfaceTextures();
    auto& scenes = world.scenes();
    scenes.Register(0, "MainMenu", GameScene(BuildMenuScene));
    scenes.Register(1, "Town", GameScene(BuildTownMap));
    scenes.Register(2, "Office", GameScene(BuildOfficeMap));
    scenes.Register(3, "Warehouse", GameScene(BuildWarehouseMap));
    scenes.Register(kSandboxBuildIndex, "Sandbox", GameScene(BuildSandboxScene));
    scenes.Register(kPortalLabBuildIndex, "portal_lab", GameScene(BuildPortalLab));
    scenes.Register(kPortalWorldsBuildIndex, "portal_worlds", GameScene(BuildPortalWorlds));
    scenes.Register(100, "dev", GameScene(BuildDevScene));
    scenes.Register(101, "arena", GameScene(BuildArenaScene));
    scenes.Register(102, "range", GameScene(BuildRangeScene));
    scenes.Register(103, "Demo", GameScene(BuildDemoScene));
    scenes.Register(104, "scenery", GameScene(BuildSceneryScene));
}

}  // namespace content
