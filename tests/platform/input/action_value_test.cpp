// Values of actions: key phases, composites, processors, the wheel and initial state checks.
#include <gtest/gtest.h>

#include "input_test_fixture.h"

namespace nba::testing {
namespace {

using engine::InputActionPhase;
using engine::Vector2;
using P = InputActionPhase;

// A press takes the button action through Started and Performed in one step, and the release takes
// it through Canceled back to Waiting. The phase stays Performed after the press, while
// WasPressedThisFrame is true for a single step.
TEST_F(InputFixture, KeyPressAndReleasePhasesAndValues) {
    engine::InputAction fire("Fire", engine::InputActionType::Button, "<Keyboard>/r");
    PhaseLog log;
    log.Attach(fire);
    fire.Enable();

    KeyDown("r");
    step();
    EXPECT_EQ(log.phases(), (std::vector<P>{P::Started, P::Performed}));
    EXPECT_FLOAT_EQ(log.entries.back().value.AsFloat(), 1.0f);
    EXPECT_TRUE(fire.WasPressedThisFrame());
    EXPECT_TRUE(fire.IsPressed());
    EXPECT_EQ(fire.phase(), P::Performed);
    step();
    EXPECT_FALSE(fire.WasPressedThisFrame()) << "only in the frame of the press";
    // The two entries are the Started and Performed of the press; a third would mean that a held
    // key repeats Performed.
    EXPECT_TRUE(log.entries.size() == 2u) << "holding reports nothing new";

    KeyUp("r");
    step();
    EXPECT_EQ(log.phases().back(), P::Canceled);
    // Canceled carries the resting value, so a listener that reads it gets 0 and not the 1 of the
    // press.
    EXPECT_FLOAT_EQ(log.entries.back().value.AsFloat(), 0.0f);
    EXPECT_TRUE(fire.WasReleasedThisFrame());
    EXPECT_EQ(fire.phase(), P::Waiting);
}

TEST_F(InputFixture, TwoKeysOnOneButtonActionCancelOnlyWhenBothAreUp) {
    engine::InputAction lock("Lock Cursor", engine::InputActionType::Button, "<Keyboard>/escape");
    lock.AddBinding("<Keyboard>/p");
    PhaseLog log;
    log.Attach(lock);
    lock.Enable();
    KeyDown("escape");
    step();
    KeyDown("p");
    step();
    KeyUp("escape");
    step();
    // Three steps have passed and the log still has two entries: pressing p with escape down
    // started nothing new, and releasing escape changed nothing because p still holds the action.
    EXPECT_EQ(log.phases(), (std::vector<P>{P::Started, P::Performed}));
    KeyUp("p");
    step();
    EXPECT_EQ(log.phases().back(), P::Canceled);
}

struct CompositeCase {
    const char* name;
    // Keys held down together when the value is read.
    std::vector<const char*> keys;
    Vector2 expected;
};

class DpadComposite : public InputFixture, public ::testing::WithParamInterface<CompositeCase> {};

TEST_P(DpadComposite, CombinesItsParts) {
    // The constructor gets no path, so the composite added next is the action's only binding.
    engine::InputAction move("Movement", engine::InputActionType::Value, {}, {}, {}, "Vector2");
    move.AddCompositeBinding("Dpad", {{"up", "<Keyboard>/w"},
                                      {"down", "<Keyboard>/s"},
                                      {"left", "<Keyboard>/a"},
                                      {"right", "<Keyboard>/d"}});
    move.Enable();
    // All keys go down before the one step, so the value read afterwards is that of the whole
    // combination.
    for (const char* k : GetParam().keys) KeyDown(k);
    step();
    const Vector2 v = move.ReadValue<Vector2>();
    EXPECT_NEAR(v.x, GetParam().expected.x, 1e-5f) << GetParam().name;
    EXPECT_NEAR(v.y, GetParam().expected.y, 1e-5f) << GetParam().name;
}

// Opposite keys sum to zero and the result has at most length 1. For w and d the raw vector (1, 1)
// has length 1.4142, which gives 0.7071 on each axis. For w, s and a the vertical parts cancel,
// and (-1, 0) already has length 1.
INSTANTIATE_TEST_SUITE_P(Table, DpadComposite,
                         ::testing::Values(CompositeCase{"up", {"w"}, {0, 1}},
                                           CompositeCase{"left", {"a"}, {-1, 0}},
                                           CompositeCase{"diagonal is normalized",
                                                         {"w", "d"},
                                                         {0.70710677f, 0.70710677f}},
                                           CompositeCase{"opposites cancel", {"w", "s"}, {0, 0}},
                                           CompositeCase{"three keys", {"w", "s", "a"}, {-1, 0}}));

TEST_F(InputFixture, AxisCompositeGivesMinusOneZeroOrOne) {
    engine::InputAction lean("Leaning", engine::InputActionType::Value, {}, {}, {}, "Axis");
    lean.AddCompositeBinding("1DAxis",
                             {{"negative", "<Keyboard>/q"}, {"positive", "<Keyboard>/e"}});
    PhaseLog log;
    log.Attach(lean);
    lean.Enable();
    KeyDown("q");
    step();
    EXPECT_FLOAT_EQ(lean.ReadValue<float>(), -1.0f);
    // With q still down the two sides add up to 0. The action treats that as being at rest, so it
    // is canceled although two keys are held, and releasing q starts it again in the other
    // direction.
    KeyDown("e");
    step();
    EXPECT_FLOAT_EQ(lean.ReadValue<float>(), 0.0f) << "both sides: neither wins";
    KeyUp("q");
    step();
    EXPECT_FLOAT_EQ(lean.ReadValue<float>(), 1.0f);
    KeyUp("e");
    step();
    // The values run -1, 0, 1, 0 over the four steps: each change away from 0 gives Started and
    // Performed, each return to 0 gives Canceled.
    EXPECT_EQ(log.phases(), (std::vector<P>{P::Started, P::Performed, P::Canceled, P::Started,
                                            P::Performed, P::Canceled}));
    // An axis composite delivers a plain float to its callbacks, where a Dpad delivers a Vector2.
    EXPECT_EQ(log.entries.front().value.type(), std::type_index(typeid(float)));
}

struct ProcessorCase {
    // Processor list as written on a binding: names with optional arguments, separated by commas
    // when there are several.
    const char* processors;
    Vector2 stick;
    Vector2 expected;
};

class StickProcessors : public InputFixture, public ::testing::WithParamInterface<ProcessorCase> {};

TEST_P(StickProcessors, ChangeTheBindingValue) {
    engine::InputAction look("Look", engine::InputActionType::Value);
    // The second argument is the interactions, left empty so that only the processors shape the
    // value.
    look.AddBinding("<Gamepad>/rightStick", {}, GetParam().processors);
    look.Enable();
    // The axes are set one by one but before the same step, so the processors work on the complete
    // vector.
    PadAxis("rightStickX", GetParam().stick.x);
    PadAxis("rightStickY", GetParam().stick.y);
    step();
    const Vector2 v = look.ReadValue<Vector2>();
    EXPECT_NEAR(v.x, GetParam().expected.x, 1e-5f) << GetParam().processors;
    EXPECT_NEAR(v.y, GetParam().expected.y, 1e-5f) << GetParam().processors;
}

// A parameter left out keeps its default: ScaleVector2(x=2) leaves y as it is, and InvertVector2
// flips both axes unless told otherwise. NormalizeVector2 divides (0.3, 0.4) by its length 0.5.
// The last case goes from (0.5, 0.25) to (1, 0.5) to (-1, -0.5); it shows that both processors
// run, but the result would be the same in either order.
INSTANTIATE_TEST_SUITE_P(
    Table, StickProcessors,
    ::testing::Values(ProcessorCase{"ScaleVector2(x=2,y=2)", {0.5f, 0.25f}, {1.0f, 0.5f}},
                      ProcessorCase{"ScaleVector2(x=2)", {0.5f, 0.25f}, {1.0f, 0.25f}},
                      ProcessorCase{"InvertVector2", {0.5f, 0.25f}, {-0.5f, -0.25f}},
                      ProcessorCase{"InvertVector2(invertX=false)", {0.5f, 0.25f}, {0.5f, -0.25f}},
                      ProcessorCase{"NormalizeVector2", {0.3f, 0.4f}, {0.6f, 0.8f}},
                      ProcessorCase{"Scale(factor=3)", {0.1f, 0.2f}, {0.3f, 0.6f}},
                      ProcessorCase{
                          "ScaleVector2(x=2,y=2),InvertVector2", {0.5f, 0.25f}, {-1.0f, -0.5f}}));

TEST_F(InputFixture, PointerDeltaIsScaledAndEndsWithTheFrame) {
    engine::InputAction look("Look", engine::InputActionType::Value);
    look.AddBinding("<Pointer>/delta", {}, "ScaleVector2(x=0.25,y=0.25)");
    PhaseLog log;
    log.Attach(look);
    look.Enable();
    MouseMove({100, 100}, {8, 4});
    // Both moves fall in one step, so their deltas are summed before scaling: x is (8 + 4) * 0.25
    // = 3 and y is (4 + 2) * 0.25 = 1.5.
    MouseMove({104, 102}, {4, 2});
    step();
    const Vector2 v = look.ReadValue<Vector2>();
    EXPECT_FLOAT_EQ(v.x, 3.0f) << "the frame's motion adds up";
    EXPECT_FLOAT_EQ(v.y, 1.5f);
    // No motion is queued for this step, so the delta drops to zero and the action is canceled
    // without any release event.
    step();
    EXPECT_EQ(look.ReadValue<Vector2>(), Vector2(0.0f));
    EXPECT_EQ(log.phases().back(), P::Canceled);
}

TEST_F(InputFixture, WheelReportsItsVerticalValue) {
    engine::InputAction wheel("Inventory Next Wheel", engine::InputActionType::Value,
                              "<Mouse>/scroll");
    // The path decides the value type: the whole scroll control gives a Vector2, its y part a
    // float.
    engine::InputAction wheelY("Wheel Y", engine::InputActionType::Value, "<Mouse>/scroll/y");
    PhaseLog log, logY;
    log.Attach(wheel);
    logY.Attach(wheelY);
    wheel.Enable();
    wheelY.Enable();

    Wheel(-1.0f);
    step();
    // This has to stop the test on failure, because the next lines read the last entry as the
    // Performed one.
    ASSERT_EQ(log.phases(), (std::vector<P>{P::Started, P::Performed}));
    // The reference points into the log, so it is used only before the next step appends to it.
    const auto& performed = log.entries.back();
    EXPECT_EQ(performed.value.type(), std::type_index(typeid(Vector2)));
    EXPECT_FLOAT_EQ(performed.value.AsVector2().y, -1.0f);
    ASSERT_FALSE(logY.entries.empty());
    EXPECT_EQ(logY.entries.back().value.type(), std::type_index(typeid(float)));
    EXPECT_FLOAT_EQ(logY.entries.back().value.AsFloat(), -1.0f);
    step();
    EXPECT_EQ(log.phases().back(), P::Canceled) << "the wheel rests after its frame";

    // The second turn goes the other way and by more than one notch: sign and size both have to
    // arrive unclamped.
    Wheel(2.0f);
    step();
    EXPECT_FLOAT_EQ(log.entries.back().value.AsVector2().y, 2.0f);
}

// Two bindings feed one value action, and the one with the larger magnitude sets the value; they
// are not added. The stick at 0.3 loses to the w key at 1, which gives (0, 1) and not (0.3, 1).
TEST_F(InputFixture, StickAndDpadShareAValueActionByActuation) {
    engine::InputAction move("Movement", engine::InputActionType::Value, "<Gamepad>/leftStick");
    move.AddCompositeBinding("Dpad", {{"up", "<Keyboard>/w"},
                                      {"down", "<Keyboard>/s"},
                                      {"left", "<Keyboard>/a"},
                                      {"right", "<Keyboard>/d"}});
    PhaseLog log;
    log.Attach(move);
    move.Enable();
    PadAxis("leftStickX", 0.3f);
    step();
    EXPECT_NEAR(move.ReadValue<Vector2>().x, 0.3f, 1e-6f);
    KeyDown("w");
    step();
    EXPECT_EQ(move.ReadValue<Vector2>(), Vector2(0.0f, 1.0f)) << "the larger actuation drives";
    // The stick sends nothing new here, so its earlier 0.3 has to be taken up again when the key
    // lets go.
    KeyUp("w");
    step();
    EXPECT_NEAR(move.ReadValue<Vector2>().x, 0.3f, 1e-6f);
    const auto phases = log.phases();
    EXPECT_EQ(std::count(phases.begin(), phases.end(), P::Canceled), 0)
        << "still actuated by the stick";
    // Only now are both bindings at rest, and the first Canceled arrives.
    PadAxis("leftStickX", 0.0f);
    step();
    EXPECT_EQ(log.phases().back(), P::Canceled);
    EXPECT_EQ(log.entries.back().value.type(), std::type_index(typeid(Vector2)));
}

TEST_F(InputFixture, InitialStateCheckSeesAKeyHeldBeforeEnabling) {
    engine::InputAction move("Movement", engine::InputActionType::Value);
    move.AddCompositeBinding("Dpad", {{"up", "<Keyboard>/w"},
                                      {"down", "<Keyboard>/s"},
                                      {"left", "<Keyboard>/a"},
                                      {"right", "<Keyboard>/d"}});
    engine::InputAction jump("Jump", engine::InputActionType::Button, "<Keyboard>/w");
    PhaseLog moves, jumps;
    moves.Attach(move);
    jumps.Attach(jump);
    // The key goes down while both actions are disabled, so after enabling they can only find it
    // held, not see it being pressed.
    KeyDown("w");
    step();
    move.Enable();
    jump.Enable();
    step();
    EXPECT_EQ(moves.phases(), (std::vector<P>{P::Started, P::Performed}))
        << "value actions check at once";
    EXPECT_TRUE(jumps.entries.empty()) << "a button without the check waits for a new press";

    engine::InputAction checked("Checked", engine::InputActionType::Button, "<Keyboard>/w");
    // Set before Enable, so that the button action also picks up the w key that is still down from
    // above.
    checked.set_initialStateCheck(true);
    PhaseLog checks;
    checks.Attach(checked);
    checked.Enable();
    step();
    EXPECT_EQ(checks.phases(), (std::vector<P>{P::Started, P::Performed}));
}

TEST_F(InputFixture, ReadingTheOtherValueTypeConvertsAndSaysSo) {
    engine::InputAction fire("Fire", engine::InputActionType::Button, "<Keyboard>/f");
    // Starts at -1 so that neither component matches the expected result if the callback never
    // runs.
    engine::Vector2 read{-1.0f};
    fire.performed.Add(
        [&](const engine::InputAction::CallbackContext& c) { read = c.ReadValue<Vector2>(); });
    fire.Enable();
    KeyDown("f");
    step();
    // The button's float 1 lands in x and y becomes 0; the read succeeds, and the mismatch shows
    // up as a logged error.
    EXPECT_EQ(read, Vector2(1.0f, 0.0f));
    EXPECT_TRUE(logged(engine::LogType::Error, "read as Vector2"));
}

TEST_F(InputFixture, AThrowingListenerIsLoggedAndTheOthersRun) {
    engine::InputAction fire("Fire", engine::InputActionType::Button, "<Keyboard>/f");
    int calls = 0;
    // The throwing listener is added first, so the count below can reach 1 only if the call goes
    // on past the exception.
    fire.performed.Add([](const auto&) { throw std::runtime_error("listener broke"); });
    fire.performed.Add([&](const auto&) { ++calls; });
    fire.Enable();
    KeyDown("f");
    step();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(logged(engine::LogType::Exception, "listener broke"));
}

TEST_F(InputFixture, ActionsReadControlsWrittenDirectly) {
    engine::InputAction jump("Jump", engine::InputActionType::Button, "<Gamepad>/buttonSouth");
    PhaseLog log;
    log.Attach(jump);
    jump.Enable();
    std::string error;
    // An unknown path yields null and fills the error text, as the last two checks show, so the
    // pointer is tested before it is dereferenced.
    engine::InputControl* south = input().OnScreenControl("<Gamepad>/buttonSouth", &error);
    ASSERT_NE(south, nullptr) << error;
    // There is no step between this write and the check: the callbacks run inside WriteControl.
    input().WriteControl(*south, 1.0f);
    EXPECT_EQ(log.phases(), (std::vector<P>{P::Started, P::Performed}))
        << "without waiting for a frame";
    input().WriteControl(*south, 0.0f);
    EXPECT_EQ(log.phases().back(), P::Canceled);
    EXPECT_EQ(input().OnScreenControl("<Gamepad>/noSuchButton", &error), nullptr);
    EXPECT_NE(error.find("noSuchButton"), std::string::npos);
}

TEST_F(InputFixture, DisconnectingAGamepadReleasesWhatItHeld) {
    engine::InputAction fire("Fire", engine::InputActionType::Button, "<Gamepad>/rightTrigger");
    PhaseLog log;
    log.Attach(fire);
    fire.Enable();
    // The same 7 goes with connecting, moving the trigger and disconnecting, so all three events
    // concern one gamepad.
    Push(Type::GamepadConnected, {}, {}, {}, 0.0f, 7);
    step();
    ASSERT_NE(input().gamepad(), nullptr);
    PadAxis("rightTrigger", 1.0f, 7);
    step();
    // The trigger is never set back to 0, so the Canceled expected below can only come from the
    // disconnect.
    Push(Type::GamepadDisconnected, {}, {}, {}, 0.0f, 7);
    step();
    EXPECT_EQ(input().gamepad(), nullptr);
    EXPECT_EQ(log.phases(), (std::vector<P>{P::Started, P::Performed, P::Canceled}));
}

}  // namespace
}  // namespace nba::testing
