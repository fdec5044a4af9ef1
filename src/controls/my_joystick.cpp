/*
 * Turns touches inside a zone into a two-axis position from -1 to 1 and a tap count. Each Update
 * first rebuilds the joystick list if it is stale, then runs the tap window down, and only then
 * reads the touches, because taking a finger relies on both. Dead zones are applied last.
 */
#include "controls/my_joystick.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/input/input.h"

using namespace engine;

void MyJoystick::Awake() {
    // The shared list names every joystick of the scene: one more makes it stale.
    enumeratedJoysticks = false;
}

void MyJoystick::OnDestroy() {
    enumeratedJoysticks = false;
}

void MyJoystick::Start() {
    Vector3 at = transform().position();
    at.x = 0.0f;
    at.y = 0.0f;
    transform().set_position(at);
}

void MyJoystick::Disable() {
    gameObject().SetActive(false);
    enumeratedJoysticks = false;
}

void MyJoystick::ResetJoystick() {
    havestopped = true;
    lastFingerId = -1;
    position = Vector2(0.0f);
    fingerDownPos = Vector2(0.0f);
}

bool MyJoystick::IsFingerDown() const {
    return lastFingerId != -1;
}

void MyJoystick::LatchedFinger(int32_t fingerId) {
    if (lastFingerId == fingerId) ResetJoystick();
}

float MyJoystick::ApplyDeadZone(float value, float dead, bool rescale) {
    const float magnitude = std::fabs(value);
    if (magnitude < dead) return 0.0f;
    if (!rescale) return value;
    const float sign = value < 0.0f ? -1.0f : 1.0f;
    // Stretches what lies beyond the dead zone back to the full range, which needs dead below 1:
    // -0.6 with a dead zone of 0.2 becomes -0.5.
    return sign * (magnitude - dead) / (1.0f - dead);
}

void MyJoystick::Take(int32_t fingerId, Vector2 at) {
    lastFingerId = fingerId;
    fingerDownPos = at;
    fingerDownTime = Time::time();
    // A tap inside the open window adds to the count without extending the window; a later one
    // starts again at 1.
    if (tapTimeWindow > 0.0f) {
        tapCount += 1;
    } else {
        tapCount = 1;
        tapTimeWindow = tapTimeDelta;
    }
    // The other joysticks let go of this finger, so it does not drive two at once. The list holds
    // this one too, which is skipped or it would drop what it has just taken.
    for (const Ref<MyJoystick>& other : joysticks) {
        MyJoystick* j = other.get();
        if (j && j != this) j->LatchedFinger(fingerId);
    }
}

void MyJoystick::Update() {
    if (!enumeratedJoysticks) {
        joysticks.clear();
        for (MyJoystick* j : FindObjectsOfType<MyJoystick>()) joysticks.emplace_back(j);
        enumeratedJoysticks = true;
    }
    if (tapTimeWindow > 0.0f) {
        tapTimeWindow -= Time::deltaTime();
        havestopped = false;
    } else {
        tapCount = 0;
    }

    const std::vector<Touch> touches = Input::touches();
    if (touches.empty()) ResetJoystick();
    for (const Touch& touch : touches) {
        if (touchPad && touchZone.Contains(touch.position) && lastFingerId != touch.fingerId) {
            Take(touch.fingerId, touch.position);
        }
        if (touch.fingerId != lastFingerId) continue;
        tapCount = std::max(tapCount, int32_t(touch.tapCount));
        if (touchPad) {
            // Half the zone's size is full deflection: 50 units right of the touch-down point in a
            // zone 200 wide gives 0.5.
            const Vector2 offset = touch.position - fingerDownPos;
            position.x = std::clamp(offset.x / (touchZone.width * 0.5f), -1.0f, 1.0f);
            position.y = std::clamp(offset.y / (touchZone.height * 0.5f), -1.0f, 1.0f);
        }
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            ResetJoystick();
        }
    }

    position.x = ApplyDeadZone(position.x, deadZone.x, normalize);
    position.y = ApplyDeadZone(position.y, deadZone.y, normalize);
}
