// Callbacks that change their list, invoke it again or destroy what holds it: callback lists,
// the player-input router and input actions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input_test_fixture.h"
#include "platform/input/callback_list.h"
#include "platform/input/input_action_asset.h"
#include "platform/input/player_input.h"

namespace nba::testing {
namespace {

using engine::CallbackId;
using engine::CallbackList;

// One edit made from inside a running call, with the callbacks expected to run in that call and in
// the one after it.
struct EditCase {
    const char* name;
    // What the first callback does to the list of "a", "b", "c" (ids ids[0..2]).
    void (*edit)(CallbackList<>& list, const std::vector<CallbackId>& ids,
                 std::vector<std::string>& seen);
    std::vector<std::string> first, second;  // what runs in this call and in the next
};

class EditedWhileInvoked : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditedWhileInvoked, RunsWhatWasThereAndIsStillThere) {
    const EditCase& c = GetParam();
    CallbackList<> list;
    std::vector<std::string> seen;
    std::vector<CallbackId> ids;
    bool edited = false;
    // The ids are captured by reference: the vector is still being filled here, but holds all
    // three by the time Invoke runs this callback.
    ids.push_back(list.Add([&] {
        seen.push_back("a");
        if (!edited) {
            // Set before the edit, because the edit may invoke the list again and so re-enter this
            // callback. Without the flag that would recurse without end, and the second call would
            // edit the list once more.
            edited = true;
            c.edit(list, ids, seen);
        }
    }));
    ids.push_back(list.Add([&] { seen.push_back("b"); }));
    ids.push_back(list.Add([&] { seen.push_back("c"); }));
    list.Invoke();
    EXPECT_EQ(seen, c.first);
    seen.clear();
    list.Invoke();
    EXPECT_EQ(seen, c.second);
}

// A removal takes effect at once, even in the call that is running: removing b from a leaves a, c.
// An addition waits for the next call, so d is missing from the first result. Clearing and adding
// does both, giving only a, then only d.
INSTANTIATE_TEST_SUITE_P(
    Table, EditedWhileInvoked,
    ::testing::Values(EditCase{"RemovesTheNext",
                               [](auto& l, const auto& ids, auto&) { l.Remove(ids[1]); },
                               {"a", "c"},
                               {"a", "c"}},
                      EditCase{"RemovesItself",
                               [](auto& l, const auto& ids, auto&) { l.Remove(ids[0]); },
                               {"a", "b", "c"},
                               {"b", "c"}},
                      EditCase{"AddsOne",
                               [](auto& l, const auto&, auto& seen) {
                                   l.Add([&seen] { seen.push_back("d"); });
                               },
                               {"a", "b", "c"},
                               {"a", "b", "c", "d"}},
                      EditCase{"ClearsAndAdds",
                               [](auto& l, const auto&, auto& seen) {
                                   l.Clear();
                                   l.Add([&seen] { seen.push_back("d"); });
                               },
                               {"a"},
                               {"d"}},
                      EditCase{"InvokesAgain",
                               [](auto& l, const auto&, auto&) { l.Invoke(); },
                               {"a", "a", "b", "c", "b", "c"},
                               {"a", "b", "c"}},
                      EditCase{"InvokesAgainAfterRemovingTheLast",
                               [](auto& l, const auto& ids, auto&) {
                                   // With c removed, the inner call runs a, b, and the outer call
                                   // then finishes with b, giving a, a, b, b. Without the removal
                                   // the inner call runs a, b, c before the outer b, c.
                                   l.Remove(ids[2]);
                                   l.Invoke();
                               },
                               {"a", "a", "b", "b"},
                               {"a", "b"}}),
    [](const ::testing::TestParamInfo<EditCase>& param) { return std::string(param.param.name); });

// A component holding a list, the way a button holds its click event.
class Holder : public engine::Component {
public:
    // The owner is how Invoke can tell that a callback has destroyed the component, and with it
    // this list.
    Holder() { list.SetOwner(this, "Holder.list"); }
    CallbackList<> list;
};

TEST_F(InputFixture, ACallbackThatDestroysTheListsHolderEndsTheCall) {
    auto& holder = world().CreateGameObject("Holder").AddComponent<Holder>();
    int later = 0;
    // The list is a member of the component being destroyed, so Invoke must not go on to the
    // second callback or touch the list after this one returns.
    holder.list.Add([&] { engine::DestroyImmediate(&holder.gameObject()); });
    holder.list.Add([&] { ++later; });
    holder.list.Invoke();
    EXPECT_EQ(later, 0);
}

TEST_F(InputFixture, AThrowingCallbackThatDestroyedItsOwnerIsStillLogged) {
    auto* owner = &world().CreateGameObject("Owner").AddComponent<Holder>();
    // Unlike the case above, this list is a local that outlives its owner; only the owner goes
    // away during the call.
    CallbackList<> list(owner, "Owner.event");
    list.Add([&] {
        engine::DestroyImmediate(&owner->gameObject());
        // Thrown when the owner no longer exists, so reporting the exception must not depend on
        // the owner being alive.
        throw std::runtime_error("after the owner went");
    });
    list.Invoke();
    EXPECT_TRUE(logged(engine::LogType::Exception, "after the owner went"));
}

TEST_F(InputFixture, AHandlerThatDestroysItsPlayerInputEndsTheDispatch) {
    const auto asset =
        engine::InputActionAsset::FromJson(R"j({"name":"Test","maps":[{"name":"Player",
        "actions":[{"name":"Jump","type":"Button"}],
        "bindings":[{"path":"<Keyboard>/space","action":"Jump"}]}]})j");
    ASSERT_NE(asset, nullptr);
    auto& router = world().CreateGameObject("Player").AddComponent<engine::PlayerInput>();
    // The test enables no action itself: with the default map and the asset set, the router has to
    // have Jump listening before the key is pressed.
    router.set_defaultActionMap("Player");
    router.set_actions(asset);
    step();
    int later = 0, triggered = 0;
    // The first handler destroys the router. Both the second handler for the same action and the
    // general onActionTriggered event come later in the dispatch, so neither may run.
    router.AddHandler("Jump", [&](const auto&) { engine::DestroyImmediate(&router.gameObject()); });
    router.AddHandler("Jump", [&](const auto&) { ++later; });
    router.onActionTriggered.Add([&](const auto&) { ++triggered; });
    KeyDown("space");
    step();
    EXPECT_EQ(later, 0);
    EXPECT_EQ(triggered, 0);
}

// A component whose action's callback destroys it, the way a prompt closes itself on a key.
class PromptWithAction : public engine::Component {
public:
    // Held by value, so destroying the component also destroys the action while it is still
    // calling back.
    engine::InputAction action{"Close", engine::InputActionType::Button};
};

struct SelfDestroyCase {
    const char* name;
    const char* interactions;
    engine::InputActionPhase phase;  // the callback that destroys the prompt
    // Time between press and release; it matters only when an interaction has to run out while the
    // key is held.
    float holdSeconds;
};

class ActionDestroyedInItsCallback : public InputFixture,
                                     public ::testing::WithParamInterface<SelfDestroyCase> {};

TEST_P(ActionDestroyedInItsCallback, StopsThereAndOtherActionsGoOn) {
    const SelfDestroyCase& c = GetParam();
    auto& prompt = world().CreateGameObject("Prompt").AddComponent<PromptWithAction>();
    // Turns false once the component is destroyed, which lets the test check for that without
    // touching the prompt itself.
    const engine::Ref<PromptWithAction> alive(&prompt);
    prompt.action.AddBinding("<Keyboard>/space", c.interactions);
    int after = 0;
    auto destroy = [&](const auto&) { engine::DestroyImmediate(&prompt.gameObject()); };
    auto count = [&](const auto&) { ++after; };
    // Refers to an event inside the prompt, so it is used only for the setup, before a key can
    // destroy the prompt.
    engine::InputAction::Event& event =
        c.phase == engine::InputActionPhase::Started     ? prompt.action.started
        : c.phase == engine::InputActionPhase::Performed ? prompt.action.performed
                                                         : prompt.action.canceled;
    // The order matters: destroy runs before count on the chosen event, so a count made there
    // would mean the call went on after the destruction. The other two events only count.
    event.Add(destroy);
    event.Add(count);
    for (auto* e : {&prompt.action.started, &prompt.action.performed, &prompt.action.canceled})
        if (e != &event) e->Add(count);
    prompt.action.Enable();
    // A separate action on the same key, not owned by the prompt; it has to get its full press and
    // release even though the prompt's action vanishes midway.
    engine::InputAction witness("Witness", engine::InputActionType::Button, "<Keyboard>/space");
    PhaseLog log;
    log.Attach(witness);
    witness.Enable();

    KeyDown("space");
    step();
    // For the Hold case this passes 0.4 s, beyond its 0.2 s duration, so Performed comes from the
    // timer and not from a key event.
    advance(c.holdSeconds);
    KeyUp("space");
    step();
    EXPECT_FALSE(alive) << c.name;
    EXPECT_EQ(log.phases(),
              (std::vector<engine::InputActionPhase>{engine::InputActionPhase::Started,
                                                     engine::InputActionPhase::Performed,
                                                     engine::InputActionPhase::Canceled}))
        << c.name;
    // What came before the destroying callback ran; nothing of the prompt's ran after it.
    const int before = c.phase == engine::InputActionPhase::Started     ? 0
                       : c.phase == engine::InputActionPhase::Performed ? 1
                                                                        : 2;
    // Counts the phases that came before the destroying one: none before Started, Started alone
    // before Performed, both before Canceled. In the timer case the press counts 1, the hold then
    // destroys the prompt, and the release adds nothing.
    EXPECT_EQ(after, before) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ActionDestroyedInItsCallback,
    ::testing::Values(SelfDestroyCase{"started", "", engine::InputActionPhase::Started, 0.0f},
                      SelfDestroyCase{"performed", "", engine::InputActionPhase::Performed, 0.0f},
                      SelfDestroyCase{"canceled", "", engine::InputActionPhase::Canceled, 0.0f},
                      SelfDestroyCase{"performedByATimer", "Hold(duration=0.2)",
                                      engine::InputActionPhase::Performed, 0.4f}),
    [](const ::testing::TestParamInfo<SelfDestroyCase>& param) {
        // These become part of the gtest test names, which cannot contain spaces, so the case
        // names are written as single words.
        return std::string(param.param.name);
    });

}  // namespace
}  // namespace nba::testing
