#pragma once
// Engine time. Read through Time:: from game code; the world advances it once per frame.
#include <cstdint>

namespace engine {

struct TimeState {
    // A frame is run as long as it was given up to this cap (a longer one is cut to it, so that
    // a stall does not throw the game forward); the cap can be changed per world.
    static constexpr float kDefaultMaximumDeltaTime = 1.0f / 3.0f;
    // The shortest physics step, and the shortest frame a host is asked to run: below a tenth of
    // a millisecond a frame no longer moves the clocks read in single precision.
    static constexpr float kMinimumStep = 0.0001f;

    double time = 0.0;  // scaled seconds since start; does not restart with scenes
    double unscaledTime = 0.0;
    double fixedTime = 0.0;  // scaled time of the current or last physics step
    float deltaTime = 0.0f;  // scaled, after the cap
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    float maximumDeltaTime = kDefaultMaximumDeltaTime;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
    double fixedAccumulator = 0.0;

    // Frame times summed in doubles round, so fifty frames of 0.02 s may fall a hair short of
    // one second: a step is due once the accumulator is within this of a whole step.
    static constexpr double kStepTolerance = 1e-7;
    // The physics step rule: whether `accumulated` seconds hold another step of `step` seconds.
    static bool StepDue(double accumulated, double step) {
        return accumulated >= step - kStepTolerance;
    }
};

class Time {
public:
    // Inside a physics step these read the step's time and fixedDeltaTime.
    static float time();
    static float deltaTime();
    static double timeAsDouble();
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float fixedTime();
    static float timeScale();
    static float maximumDeltaTime();
    static uint64_t frameCount();
    static void set_timeScale(float scale);
    static void set_fixedDeltaTime(float step);
    static void set_maximumDeltaTime(float cap);
};

}  // namespace engine
