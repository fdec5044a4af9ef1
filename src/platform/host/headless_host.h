#pragma once
// Runs the world's frame loop without a window: tests, benchmarks, servers, CI.
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/core/world.h"

namespace engine {

struct HostOptions {
    int64_t frames = -1;      // stop after this many frames; -1 runs until the game quits
    float fixedDelta = 0.0f;  // seconds per frame; 0 measures real time
    float targetFps = 60.0f;  // pacing for real-time runs
};

struct RunSummary {
    uint64_t frames = 0;
    double gameTime = 0.0;
    size_t objectsAlive = 0;
    bool screenshotWritten = false;  // a windowed run asked for a screenshot, and it was written
};

class HeadlessHost {
public:
    explicit HeadlessHost(World& world) : world_(world) {}
    // Ends the frames early when the world quits or after StopOnInterrupt's signal.
    RunSummary Run(const HostOptions& options);

    // From now on Ctrl+C (SIGINT) and SIGTERM end Run after the frame in progress, so that the
    // caller still reports the run; a second one ends the program at once, as without this.
    static void StopOnInterrupt();
    static bool interrupted();

    // When set, gives each frame's seconds in place of the options' (a replay's recorded ones);
    // Run ends when it gives none.
    std::function<std::optional<float>()> frameSeconds;

private:
    World& world_;
};

}  // namespace engine
