/*
 * Steps the world in a loop, taking each time step from a callback, a fixed value or the measured
 * clock, until the frame count, a quit, a signal or the callback ends it. The signal handler only
 * sets a flag, which the loop reads after each frame.
 */
#include "platform/host/headless_host.h"

#include <chrono>
#include <csignal>
#include <thread>

namespace engine {

namespace {

volatile std::sig_atomic_t gInterrupted = 0;

void OnInterrupt(int signal) {
    gInterrupted = 1;
    std::signal(signal, SIG_DFL);
}

}  // namespace

void HeadlessHost::StopOnInterrupt() {
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
}

bool HeadlessHost::interrupted() {
    return gInterrupted != 0;
}

RunSummary HeadlessHost::Run(const HostOptions& options) {
    using Clock = std::chrono::steady_clock;
    world_.MakeCurrent();
    const uint64_t startFrame = world_.time().frameCount;
    auto last = Clock::now();
    // Raising the rate to at least 1 keeps a target of 0 from dividing; 60 gives about 16.7 ms.
    const auto period = std::chrono::duration<double>(1.0 / std::max(1.0f, options.targetFps));
    for (int64_t i = 0; options.frames < 0 || i < options.frames; ++i) {
        float dt = options.fixedDelta;
        if (frameSeconds) {
            const std::optional<float> given = frameSeconds();
            if (!given) break;
            dt = *given;
        } else if (dt <= 0.0f) {
            // After a late frame this moment has passed, so the sleep returns at once.
            const auto next = last + std::chrono::duration_cast<Clock::duration>(period);
            std::this_thread::sleep_until(next);
            const auto now = Clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        world_.Frame(dt);
        if (world_.quitRequested() || interrupted()) break;
    }
    return {world_.time().frameCount - startFrame, world_.time().time, world_.objectCount()};
}

}  // namespace engine
