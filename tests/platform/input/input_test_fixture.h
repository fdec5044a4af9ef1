/*
 * The fixture turns each helper call into one raw event and hands it to the world, so nothing a
 * test presses or moves can be read until it runs a frame with step() or advance(). PhaseLog is
 * the listening half: attached to an action, it appends one entry per callback, in the order the
 * callbacks fire. A test therefore attaches the log, enables the action, pushes events, runs
 * frames and then compares the entries.
 */
#pragma once
// A world with helpers that press keys and move controls the way the host does: by pushing raw
// events that the next frame's input update applies.
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/gamepad.h"
#include "platform/input/input_action.h"
#include "platform/input/input_system.h"
#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"
#include "support/world_fixture.h"

namespace engine {
// GoogleTest finds this through the argument's namespace, so it has to stay in engine; failed
// comparisons of phases then print their names.
inline void PrintTo(InputActionPhase phase, std::ostream* os) {
    *os << ToString(phase);
}
}  // namespace engine

namespace nba::testing {

class InputFixture : public WorldFixture {
protected:
    using Type = engine::InputEvent::Type;

    engine::InputSystem& input() { return world().GetSubsystem<engine::InputSystem>(); }

    void Push(Type type, std::string control = {}, engine::Vector2 position = {},
              engine::Vector2 delta = {}, float value = 0.0f, int id = 0) {
        engine::InputEvent e;
        e.type = type;
        e.control = std::move(control);
        e.position = position;
        e.delta = delta;
        e.value = value;
        e.id = id;
        world().PushInputEvent(e);
    }
    void KeyDown(const std::string& key) { Push(Type::KeyDown, key); }
    void KeyUp(const std::string& key) { Push(Type::KeyUp, key); }
    void MouseDown(const std::string& button) { Push(Type::MouseButtonDown, button); }
    void MouseUp(const std::string& button) { Push(Type::MouseButtonUp, button); }
    void MouseMove(engine::Vector2 position, engine::Vector2 delta) {
        Push(Type::MouseMove, {}, position, delta);
    }
    // The wheel travels in the y part of delta, not in value.
    void Wheel(float steps) { Push(Type::MouseWheel, {}, {}, {0.0f, steps}); }
    void PadAxis(const std::string& axis, float value, int pad = 0) {
        Push(Type::GamepadAxis, axis, {}, {}, value, pad);
    }
    void PadButton(const std::string& button, bool down, int pad = 0) {
        Push(down ? Type::GamepadButtonDown : Type::GamepadButtonUp, button, {}, {}, 0.0f, pad);
    }
    void TouchDown(int finger, engine::Vector2 at) {
        Push(Type::TouchDown, {}, at, {}, 0.0f, finger);
    }
    void TouchMove(int finger, engine::Vector2 at) {
        Push(Type::TouchMove, {}, at, {}, 0.0f, finger);
    }
    void TouchUp(int finger, engine::Vector2 at) { Push(Type::TouchUp, {}, at, {}, 0.0f, finger); }

    void SetUp() override {
        WorldFixture::SetUp();
        // Asking for the input system and running one frame here means every test body starts
        // after a completed input update.
        input();
        step();
    }
};

// Records the phases an action reports, with the time since the first report.
struct PhaseLog {
    struct Entry {
        engine::InputActionPhase phase;
        // Kept exactly as the callback context gives it; the timing test subtracts the time of the
        // press itself.
        double time;
        bool byHold, byTap, byPress, byDefault;
        engine::InputValue value;
    };
    std::vector<Entry> entries;

    // The three callbacks hold a pointer to this log, so it must stay at the same address for as
    // long as the action can report.
    void Attach(engine::InputAction& a) {
        auto record = [this](const engine::InputAction::CallbackContext& c) {
            entries.push_back({c.phase(), c.time(), c.InteractionIs<engine::HoldInteraction>(),
                               c.InteractionIs<engine::TapInteraction>(),
                               c.InteractionIs<engine::PressInteraction>(),
                               c.interaction() == nullptr, c.value()});
        };
        a.started.Add(record);
        a.performed.Add(record);
        a.canceled.Add(record);
    }
    std::vector<engine::InputActionPhase> phases() const {
        std::vector<engine::InputActionPhase> out;
        for (const auto& e : entries) out.push_back(e.phase);
        return out;
    }
    void Clear() { entries.clear(); }
};

}  // namespace nba::testing
