#pragma once
// A free-standing touch joystick: a finger that comes down inside its zone drives a two-axis
// value in [-1, 1], measured from where the finger was taken. A finger belongs to at most one
// joystick at a time; a new finger in the zone takes the joystick over.
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/rect.h"
#include "platform/math/vector.h"

class MyJoystick : public engine::Component {
public:
    // Every joystick of the scene, and whether that list is current.
    static inline std::vector<engine::Ref<MyJoystick>> joysticks;
    static inline bool enumeratedJoysticks = false;
    // Length of a tap window, in seconds.
    static constexpr float tapTimeDelta = 0.3f;

    bool touchPad = true;
    // Screen pixels from the bottom-left corner.
    engine::Rect touchZone;
    // Per axis, as a fraction of full deflection.
    engine::Vector2 deadZone{0.0f, 0.0f};
    // Rescale values past the dead zone so they start at 0 at its edge.
    bool normalize = false;
    engine::Vector2 position{0.0f, 0.0f};
    int32_t tapCount = 0;
    int32_t lastFingerId = -1;
    float tapTimeWindow = 0.0f;
    engine::Vector2 fingerDownPos{0.0f, 0.0f};
    float fingerDownTime = 0.0f;
    bool havestopped = false;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    virtual void Disable();
    virtual void ResetJoystick();
    virtual bool IsFingerDown() const;
    virtual void LatchedFinger(int32_t fingerId);
    void Update() override;

    // One axis after the dead zone: 0 inside it; rescaled from its edge with `normalize`.
    static float ApplyDeadZone(float value, float deadZone, bool normalize);

private:
    void Take(int32_t fingerId, engine::Vector2 at);
};
