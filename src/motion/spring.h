#pragma once
// A damped spring in three independent components, integrated with velocity Verlet in sub-steps
// of at most `stepSize` seconds of scaled time. Every procedural view motion and the crosshair
// drive one; evaluating allocates nothing.
#include <cstdint>

#include "motion/held_force.h"
#include "motion/spring_settings.h"
#include "platform/math/vector.h"

namespace Velmora {

class Spring {
public:
    // Frames shorter than a step are split into a long part and a last 0.001 s; as the frame
    // nears 0.001 s that split would need ever more sub-steps, so they stop at this many (of
    // equal length). Longer frames are bounded by the engine's cap on the frame time.
    static constexpr int kMaxShortFrameSubSteps = 16;
    static constexpr float kShortFrameTail = 0.001f;

    struct SubSteps {
        int count = 0;        // 0: the frame is too short to integrate
        float length = 0.0f;  // of every sub-step but the last, which takes the remainder
    };
    // How a frame of `d` seconds of spring time is split.
    static SubSteps Plan(float d, float stepSize);

    Spring();
    explicit Spring(const SpringSettings& settings);

    void Reset();
    // Replaces the settings; settings with no mass (or not numbers) are refused with an error.
    void Adjust(const SpringSettings& settings);
    void UpdateEndValue(const engine::Vector3& value) { end = value; }
    void UpdateEndValue(const engine::Vector3& value, const engine::Vector3& velocity) {
        end = value;
        currentVelocity = velocity;
    }
    void SetHeldForce(const HeldForce& force) { heldForce = force; }

    // Advances by this frame's scaled time and returns the value.
    const engine::Vector3& Evaluate();
    const engine::Vector3& Evaluate(const SpringSettings& newSettings);
    // Advances by `deltaTime` seconds of scaled time (what Evaluate does with the frame's).
    const engine::Vector3& Advance(float deltaTime);

    SpringSettings settings{16.0f, 169.0f, 1.0f, 1.0f};
    engine::Vector3 initialVelocity{0.0f};
    engine::Vector3 start{0.0f};
    engine::Vector3 end{0.0f};
    engine::Vector3 currentValue{0.0f};
    engine::Vector3 currentVelocity{0.0f};
    engine::Vector3 currentAcceleration{0.0f};
    float stepSize = 1.0f / 61.0f;
    bool isFirstEvaluate = true;
    int32_t hFrames = 0;
    HeldForce heldForce;

private:
    void CountHeldForce();
    bool refusedReported_ = false;
};

}  // namespace Velmora
