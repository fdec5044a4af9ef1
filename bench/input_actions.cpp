// Processing 1,000 raw input events through an enabled action map like the player's, against
// feeding the same events to the devices with no action enabled.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/input/input_action_asset.h"
#include "platform/input/input_action_map.h"
#include "platform/input/input_system.h"

namespace {

using namespace engine;

// Replays one fixed batch of input events into a world on every iteration and times the frame that
// processes them. Run builds the action asset in both modes, but only the action mode attaches
// callbacks and enables it, so the gap between the two benchmarks is the cost of the actions.
// Events builds the batch once before timing, and it leaves every key released so that it can be
// replayed.
std::shared_ptr<InputActionAsset> PlayerLikeAsset() {
    auto asset = std::make_shared<InputActionAsset>();
    asset->set_name("Bench");
    InputActionMap& map = asset->AddActionMap("Player");
    // Two bindings feed one action at different scales. The batch's mouse delta of (3, -2) becomes
    // (0.75, -0.5) through the pointer binding.
    map.AddAction("Look", InputActionType::Value, "<Gamepad>/rightStick", {},
                  "ScaleVector2(x=2,y=2)")
        .AddBinding("<Pointer>/delta", {}, "ScaleVector2(x=0.25,y=0.25)");
    InputAction& move = map.AddAction("Movement", InputActionType::Value, "<Gamepad>/leftStick");
    // Four keys combine into one two-dimensional value, so a change of any of them makes the whole
    // composite be worked out again.
    move.AddCompositeBinding("Dpad", {{"up", "<Keyboard>/w"},
                                      {"down", "<Keyboard>/s"},
                                      {"left", "<Keyboard>/a"},
                                      {"right", "<Keyboard>/d"}});
    map.AddAction("Fire", InputActionType::Button, "<Mouse>/leftButton")
        .AddBinding("<Gamepad>/rightTrigger");
    map.AddAction("Jump", InputActionType::Button, "<Keyboard>/space",
                  "Hold(duration=0.3,pressPoint=0.4)")
        .AddBinding("<Gamepad>/buttonSouth");
    // This action and the next share the H key and differ only in interaction, so each press has
    // to be followed by both a hold and a tap.
    map.AddAction("Holster", InputActionType::Button, "<Keyboard>/h", "Hold");
    map.AddAction("Lower Weapon", InputActionType::Button, "<Keyboard>/h", "Tap");
    map.AddAction("Inventory Next Wheel", InputActionType::Value, "<Mouse>/scroll");
    InputAction& lean = map.AddAction("Leaning", InputActionType::Value);
    lean.AddCompositeBinding("1DAxis",
                             {{"negative", "<Keyboard>/q"}, {"positive", "<Keyboard>/e"}});
    const char* keys[] = {"r", "g", "v",       "leftShift",  "t",         "escape",
                          "x", "9", "8",       "5",          "tab",       "c",
                          "j", "f", "upArrow", "rightArrow", "leftArrow", "downArrow"};
    // Eighteen single-key actions on keys not bound above. Only r and f occur in the batch; the
    // others add the load of enabled actions that get no input.
    for (const char* k : keys)
        map.AddAction(std::string("Key ") + k, InputActionType::Button,
                      std::string("<Keyboard>/") + k);
    return asset;
}

// 1,000 events: key presses and releases, mouse motion, stick motion, wheel steps.
std::vector<InputEvent> Events() {
    std::vector<InputEvent> out;
    const char* keys[] = {"w", "a", "s", "d", "space", "h", "q", "e", "r", "f"};
    for (int i = 0; i < 1000; ++i) {
        InputEvent e;
        switch (i % 5) {
            case 0:
            case 1:
                // Groups of five events alternate between press and release, and the key changes
                // every ten. Events 0 and 1 press w, 5 and 6 release it, 10 and 11 press a. The
                // second event of each pair repeats the state the key already has. The last group,
                // from 995, is a release.
                e.type = (i / 5) % 2 ? InputEvent::Type::KeyUp : InputEvent::Type::KeyDown;
                e.control = keys[(i / 10) % 10];
                break;
            case 2:
                e.type = InputEvent::Type::MouseMove;
                // With i below 1000 neither remainder wraps, so the pointer simply runs down a
                // diagonal.
                e.position = Vector2(float(i % 1920), float(i % 1080));
                e.delta = Vector2(3.0f, -2.0f);
                break;
            case 3:
                e.type = InputEvent::Type::GamepadAxis;
                // Case 3 sees i = 3, 8, 13 and so on, so the two sticks take turns. The value
                // stays between -1 and 1: event 3 puts -0.7 on leftStickX and event 8 puts -0.2 on
                // rightStickY.
                e.control = i % 2 ? "leftStickX" : "rightStickY";
                e.value = float(i % 21 - 10) / 10.0f;
                break;
            default:
                e.type = InputEvent::Type::MouseWheel;
                // Event 4 scrolls by -1 and event 9 by +1, so the steps cancel out over the batch.
                e.delta = Vector2(0.0f, i % 2 ? 1.0f : -1.0f);
                break;
        }
        out.push_back(e);
    }
    return out;
}

void Run(benchmark::State& state, bool withActions) {
    World world;
    world.MakeCurrent();
    world.GetSubsystem<InputSystem>();
    auto asset = PlayerLikeAsset();
    int callbacks = 0;
    if (withActions) {
        // All three phases of every action add to the same counter. The handlers are attached
        // before Enable, so no callback is missed.
        for (InputAction* a : asset->actions()) {
            a->started.Add([&](const auto&) { ++callbacks; });
            a->performed.Add([&](const auto&) { ++callbacks; });
            a->canceled.Add([&](const auto&) { ++callbacks; });
        }
        asset->Enable();
    }
    const auto events = Events();
    // An untimed frame without events, so that first-frame work is not charged to the first batch.
    world.Frame(1.0f / 60.0f);
    for (auto _ : state) {
        // The whole batch is queued before a single frame, so that frame handles all 1000 events
        // at once.
        for (const InputEvent& e : events) world.PushInputEvent(e);
        world.Frame(1.0f / 60.0f);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(events.size()));
    // Average callbacks per batch. It stays 0 with devices only, since no handler is attached,
    // which confirms that the baseline runs no actions.
    state.counters["callbacks/frame"] =
        benchmark::Counter(double(callbacks) / double(state.iterations()));
}

void BM_DevicesOnly(benchmark::State& state) {
    Run(state, false);
}
void BM_ActionMap(benchmark::State& state) {
    Run(state, true);
}
BENCHMARK(BM_DevicesOnly);
BENCHMARK(BM_ActionMap);

}  // namespace
