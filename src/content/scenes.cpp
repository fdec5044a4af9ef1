#include "content/scenes.h"

namespace content {

void RegisterScenes(engine::World& world) {
    auto& scenes = world.scenes();
    scenes.Register(0, "Demo", BuildDemoScene);
    scenes.Register(100, "dev", BuildDevScene);
    scenes.Register(101, "arena", BuildArenaScene);
}

}  // namespace content
