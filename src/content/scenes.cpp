#include "content/scenes.h"

#include "content/menu_scene.h"
#include "content/timed_maps.h"

#include "character/character_behaviour.h"
#include "content/projectile_templates.h"
#include "content/surface_textures.h"

namespace content {

void RegisterScenes(engine::World& world) {
    // The scenes' components reach their player character through the game-mode service.
    Velmora::Brackfield::CharacterBehaviour::BindGameModeService();
    RegisterProjectileTemplates();
    // Drawn once per process, here rather than in the first map's load.
    PrepareSurfaceTextures();
    auto& scenes = world.scenes();
    scenes.Register(0, "MainMenu", BuildMenuScene);
    scenes.Register(1, "Town", BuildTownMap);
    scenes.Register(2, "Office", BuildOfficeMap);
    scenes.Register(3, "Warehouse", BuildWarehouseMap);
    scenes.Register(kSandboxBuildIndex, "Sandbox", BuildSandboxScene);
    scenes.Register(5, "portal_lab", BuildPortalLab);
    scenes.Register(6, "portal_worlds", BuildPortalWorlds);
    scenes.Register(100, "dev", BuildDevScene);
    scenes.Register(101, "arena", BuildArenaScene);
    scenes.Register(102, "range", BuildRangeScene);
    scenes.Register(103, "Demo", BuildDemoScene);
    scenes.Register(104, "scenery", BuildSceneryScene);
}

}  // namespace content
