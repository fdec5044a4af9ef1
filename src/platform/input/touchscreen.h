#pragma once
// The touchscreen: the fingers on it, and as a "Pointer" the primary (first) finger's
// "position", "delta" and "press" (also reachable as "primaryTouch/...").
#include <vector>

#include "platform/input/input_device.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger as the frame sees it.
struct TouchState {
    int fingerId = 0;
    Vector2 position{0.0f};
    Vector2 startPosition{0.0f};
    Vector2 deltaPosition{0.0f};  // movement during this frame
    float deltaTime = 0.0f;       // seconds since the touch last changed
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
    double startTime = 0.0;
    double lastChangeTime = 0.0;
    bool beganThisFrame = false;  // also true when it began and ended within the frame
};

class Touchscreen final : public InputDevice {
public:
    Touchscreen();
    // Fingers in the order they touched down; those that ended stay for the frame they ended in.
    const std::vector<TouchState>& touches() const { return touches_; }
    const TouchState* Find(int fingerId) const;

    InputControl& position() const { return *position_; }
    InputControl& delta() const { return *delta_; }
    InputControl& press() const { return *press_; }

    // Taps closer than this in time and distance count up `tapCount`.
    static constexpr double kMultiTapTime = 0.5;
    static constexpr float kMultiTapRadius = 50.0f;
    // The finger that the mouse's left button plays in touch-only mode (Application::touchOnly);
    // hosts number real fingers from 0, the autoplay bot from 10.
    static constexpr int kMouseFingerId = 0x7fffffff;

private:
    friend class InputSystem;
    std::vector<TouchState> touches_;
    // The last ended tap, for counting taps.
    Vector2 lastTapPosition_{0.0f};
    double lastTapTime_ = -1.0;
    int lastTapCount_ = 0;
    InputControl* position_;
    InputControl* delta_;
    InputControl* press_;
};

}  // namespace engine
