#include "content/scenes.h"

#include "character/character_behaviour.h"
#include "content/projectile_templates.h"

namespace content {

void RegisterScenes(engine::World& world) {
    // The scenes' components reach their player character through the game-mode service.
    Velmora::Brackfield::CharacterBehaviour::BindGameModeService();
    RegisterProjectileTemplates();
    auto& scenes = world.scenes();
    scenes.Register(0, "Demo", BuildDemoScene);
    scenes.Register(kSandboxBuildIndex, "Sandbox", BuildSandboxScene);
    scenes.Register(100, "dev", BuildDevScene);
    scenes.Register(101, "arena", BuildArenaScene);
    scenes.Register(102, "range", BuildRangeScene);
}

}  // namespace content
