// nextbot-arena on Android: SDL's Java activity loads libmain.so and calls this main (renamed
// SDL_main by <SDL_main.h>) on a thread of its own. No command line, no data folder to choose and
// no headless fallback: the activity, its internal storage and the ES 3 window are the phone's.
#include <SDL_main.h>

#include <chrono>
#include <ctime>

#include "bridge/game_startup.h"
#include "content/scenes.h"
#include "content/sounds/sound_bank.h"
#include "platform/android/android_host.h"
#include "platform/core/engine.h"
#include "platform/input/input_system.h"
#include "platform/store/persistent_store.h"

namespace {

// Everything the game shows and plays is made in code at start: the scenes register their
// builders (meshes, textures and faces are made as scenes build them), and every sound is
// synthesised before the first scene. No asset ships with the app.
void MakeContent(engine::World& world) {
    content::RegisterScenes(world);
    const auto start = std::chrono::steady_clock::now();
    const int count = content::sounds::GenerateEverySound();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    engine::Debug::Logf("Sounds: {} clips synthesised in {} ms.", count, ms.count());
}

int RunGame(engine::AndroidHost& android) {
    engine::PersistentStore store(android.dataFolder() / engine::PersistentStore::kFileName);
    engine::PlayerPrefs::Use(&store);
    int code = 1;
    {
        // The world goes before the store and the host: its destroy hooks still reach both.
        engine::World world;
        world.MakeCurrent();
        MakeContent(world);
        StartGameServices(android.nativeHost(), android.dataFolder(), GameStartOptions{});
        world.GetSubsystem<engine::InputSystem>();  // touches from frame one
        if (android.Open(world)) {
            world.scenes().LoadNow(0);
            const engine::RunSummary summary = android.Run();
            engine::Debug::Logf("Android: the activity ended after {} frames.", summary.frames);
            code = 0;
        }
    }
    engine::PlayerPrefs::Use(nullptr);
    return code;
}

}  // namespace

int main(int, char*[]) {
    engine::Random::InitState(uint64_t(std::time(nullptr)));
    engine::AndroidHost android;
    if (!android.Attach()) return 1;
    return RunGame(android);
}
