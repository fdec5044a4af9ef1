// nextbot-arena: command line, host and first scene.
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "app/app_options.h"
#include "content/scenes.h"
#include "platform/core/engine.h"
#include "platform/host/headless_host.h"
#include "platform/store/persistent_store.h"

namespace {

bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// The scene named on the command line: a build index or a name; -1 when unknown.
int ResolveScene(engine::SceneManager& scenes, const std::string& value) {
    if (value.empty()) return 0;
    char* end = nullptr;
    const long index = std::strtol(value.c_str(), &end, 10);
    if (end && *end == '\0') return scenes.NameOf(int(index)).empty() ? -1 : int(index);
    return scenes.BuildIndexOf(value);
}

}  // namespace

int main(int argc, char** argv) {
    app::AppOptions options;
    if (auto exitCode = app::ParseOptions(argc, argv, options)) return *exitCode;

    engine::Random::InitState(options.seedGiven ? options.seed : uint64_t(std::time(nullptr)));
    const auto dataDir = engine::ResolveDataDir(options.dataDir);
    engine::PersistentStore store(dataDir / engine::PersistentStore::kFileName);
    engine::PlayerPrefs::Use(&store);

    engine::World world;
    world.MakeCurrent();
    content::RegisterScenes(world);
    const int first = ResolveScene(world.scenes(), options.scene);
    if (first < 0) {
        std::fprintf(stderr, "nextbot-arena: unknown scene '%s'\n", options.scene.c_str());
        return 2;
    }

    if (!options.headless) {
        if (HasDisplay()) {
            engine::Debug::Log("No windowed host in this build yet; running headless.");
        } else {
            engine::Debug::Log("No display found; running the headless demo.");
        }
    }
    engine::Application::SetPlatform("headless");
    world.scenes().LoadNow(first);
    engine::HeadlessHost host(world);
    const engine::RunSummary summary = host.Run({options.frames, options.dt, 60.0f});
    std::printf("nextbot-arena: %llu frames, %.2f s game time, %zu objects alive\n",
                static_cast<unsigned long long>(summary.frames), summary.gameTime,
                summary.objectsAlive);
    engine::PlayerPrefs::Use(nullptr);
    return 0;
}
