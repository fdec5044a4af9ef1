// Handing a hook to an object's components: who hears it under each receiver rule, and what an
// earlier receiver does to a later one on the way.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/hook_delivery.h"
#include "support/world_fixture.h"

namespace {

using namespace engine;
using ::testing::ElementsAreArray;

// Notes that it heard the hook, then does what it was given.
class Listener : public Component {
public:
    std::string label;
    // Every listener of a test writes to this one list, so it shows the order across components.
    // Hear() uses the pointer unchecked, so it must be set before the first delivery, as Add()
    // does.
    std::vector<std::string>* heard = nullptr;
    // May stay empty: then hearing only notes the label. The delivery test gives it to the first
    // listener alone.
    std::function<void()> onHear;

    void Hear() {
        // The label goes in before onHear runs, so a listener that throws or destroys its own
        // object is still noted as having heard.
        heard->push_back(label);
        if (onHear) onHear();
    }
};

// What the first receiver does when it hears, to the second one or to their object.
enum class Act {
    Nothing,
    DestroySecondAtOnce,
    DestroySecondAtFrameEnd,
    DisableSecond,
    DeactivateObject,
    DestroyObjectAtOnce,
    AddListener,  // a fourth, "late", that registers the method too
    Throw,
    EndDelivery,  // what the hook is about is gone
};

// One row of the table: the rule, what the first listener does, the state of the second, and who
// must hear. Rows use designated initialisers, so they name only what differs from the defaults
// and must keep the order of these fields.
struct DeliveryCase {
    // Also becomes the suffix of the generated test's name, so it must be unique and hold only
    // letters, digits and underscores.
    const char* name;
    HookReceivers rule;
    Act firstDoes = Act::Nothing;
    bool secondDisabled = false;      // before the delivery
    bool secondUnregistered = false;  // it has no method of the hook's name
    // Expected labels in delivery order; their number is also the count that DeliverHook must
    // return.
    std::vector<std::string> heard;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DeliveryCase. Without it a failure would print the row as raw bytes.
void PrintTo(const DeliveryCase& c, std::ostream* os) {
    *os << c.name;
}

// Serves both the table-driven test and a plain TEST_F. The plain one must not call GetParam(), as
// it has no row.
class HookDeliveryTest : public nba::testing::WorldFixture,
                         public ::testing::WithParamInterface<DeliveryCase> {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        LoadScene([](World&) {});
    }
    // Listeners are expected to hear in the order they were added. With `registers` false the
    // component still exists and can hear under the other rules, but has no "Ping" for the
    // Registered rule to find.
    Listener& Add(GameObject& go, const std::string& label, bool registers = true) {
        auto& l = go.AddComponent<Listener>();
        l.label = label;
        l.heard = &heard;
        // The closure refers to the component itself, so it is valid only while the component
        // lives. It calls the same Hear() as the delivery callback, so a delivery that ran both
        // would note the label twice and fail the test.
        if (registers) l.RegisterMethod("Ping", std::function<void()>([&l] { l.Hear(); }));
        return l;
    }
    std::vector<std::string> heard;
};

TEST_P(HookDeliveryTest, EachRuleChoosesItsReceiversAndPassesOverThoseGoneOnTheWay) {
    const DeliveryCase& k = GetParam();
    GameObject& go = world().CreateGameObject("Holder");
    Listener& first = Add(go, "first");
    Listener& second = Add(go, "second", !k.secondUnregistered);
    Add(go, "third");
    // Set before the delivery starts, unlike Act::DisableSecond, which changes the same flag while
    // the delivery is under way.
    second.set_enabled(!k.secondDisabled);
    // Polled through the last argument of DeliverHook; once Act::EndDelivery clears it, nobody
    // after the first may hear.
    bool due = true;
    first.onHear = [&] {
        switch (k.firstDoes) {
            case Act::Nothing:
                break;
            case Act::DestroySecondAtOnce:
                world().DestroyImmediate(&second);
                break;
            case Act::DestroySecondAtFrameEnd:
                // No frame is stepped in this test, so the second listener is still there when its
                // turn comes and is expected to hear.
                world().Destroy(&second);
                break;
            case Act::DisableSecond:
                second.set_enabled(false);
                break;
            case Act::DeactivateObject:
                go.SetActive(false);
                break;
            case Act::DestroyObjectAtOnce:
                world().DestroyImmediate(&go);
                break;
            case Act::AddListener:
                // The newcomer is enabled and registers "Ping", so it would qualify under each
                // rule. It is expected to stay unheard because the receivers are those present
                // when the delivery began.
                Add(go, "late");
                break;
            case Act::Throw:
                // The exception leaves Hear() and must be contained by DeliverHook: the second and
                // third still hear, and the thrower counts too, giving 3.
                throw std::runtime_error("first fails");
            case Act::EndDelivery:
                due = false;
                break;
        }
    };
    const HookCall call{.hook = "Ping", .receivers = k.rule, .method = "Ping"};
    const int count = DeliverHook(
        go, call,
        [](Component& c) {
            // The cast passes over components of other types. Should the delivery count one of
            // those, the returned number would exceed the labels noted and the last check would
            // fail.
            if (auto* l = dynamic_cast<Listener*>(&c)) l->Hear();
        },
        [&] { return due; });
    // From here on only the list and the count are read, since the object and its listeners may
    // have been destroyed during the delivery.
    EXPECT_THAT(heard, ElementsAreArray(k.heard));
    EXPECT_EQ(count, int(k.heard.size()));
}

using enum HookReceivers;
// Read across the rules, the rows show that each receiver is judged again when its turn comes.
// Disabling the second on the way drops it under Enabled, leaving first and third, but not under
// ActiveObject or Registered. Deactivating the object stops the first two rules after "first",
// while Registered still reaches all three. Destroying the object at once leaves just "first"
// under each rule.
INSTANTIATE_TEST_SUITE_P(
    Rules, HookDeliveryTest,
    ::testing::Values(
        // Enabled components of an active object.
        DeliveryCase{.name = "EnabledAll", .rule = Enabled, .heard = {"first", "second", "third"}},
        DeliveryCase{.name = "EnabledNotADisabledOne",
                     .rule = Enabled,
                     .secondDisabled = true,
                     .heard = {"first", "third"}},
        DeliveryCase{.name = "EnabledOneDestroyedAtOnce",
                     .rule = Enabled,
                     .firstDoes = Act::DestroySecondAtOnce,
                     .heard = {"first", "third"}},
        DeliveryCase{.name = "EnabledOneDestroyedAtTheFrameEnd",
                     .rule = Enabled,
                     .firstDoes = Act::DestroySecondAtFrameEnd,
                     .heard = {"first", "second", "third"}},
        DeliveryCase{.name = "EnabledOneDisabledOnTheWay",
                     .rule = Enabled,
                     .firstDoes = Act::DisableSecond,
                     .heard = {"first", "third"}},
        DeliveryCase{.name = "EnabledObjectDeactivated",
                     .rule = Enabled,
                     .firstDoes = Act::DeactivateObject,
                     .heard = {"first"}},
        DeliveryCase{.name = "EnabledObjectDestroyedAtOnce",
                     .rule = Enabled,
                     .firstDoes = Act::DestroyObjectAtOnce,
                     .heard = {"first"}},
        DeliveryCase{.name = "EnabledNotOneAddedOnTheWay",
                     .rule = Enabled,
                     .firstDoes = Act::AddListener,
                     .heard = {"first", "second", "third"}},
        DeliveryCase{.name = "EnabledPastOneThatThrows",
                     .rule = Enabled,
                     .firstDoes = Act::Throw,
                     .heard = {"first", "second", "third"}},
        DeliveryCase{.name = "EnabledEndsWhenNoLongerDue",
                     .rule = Enabled,
                     .firstDoes = Act::EndDelivery,
                     .heard = {"first"}},
        // Every component of an active object.
        DeliveryCase{.name = "ActiveObjectAlsoADisabledOne",
                     .rule = ActiveObject,
                     .secondDisabled = true,
                     .heard = {"first", "second", "third"}},
        DeliveryCase{.name = "ActiveObjectOneDestroyedAtOnce",
                     .rule = ActiveObject,
                     .firstDoes = Act::DestroySecondAtOnce,
                     .heard = {"first", "third"}},
        DeliveryCase{.name = "ActiveObjectOneDestroyedAtTheFrameEnd",
                     .rule = ActiveObject,
                     .firstDoes = Act::DestroySecondAtFrameEnd,
                     .heard = {"first", "second", "third"}},
        DeliveryCase{.name = "ActiveObjectOneDisabledOnTheWay",
                     .rule = ActiveObject,
                     .firstDoes = Act::DisableSecond,
                     .heard = {"first", "second", "third"}},
        DeliveryCase{.name = "ActiveObjectObjectDeactivated",
                     .rule = ActiveObject,
                     .firstDoes = Act::DeactivateObject,
                     .heard = {"first"}},
        DeliveryCase{.name = "ActiveObjectObjectDestroyedAtOnce",
                     .rule = ActiveObject,
                     .firstDoes = Act::DestroyObjectAtOnce,
                     .heard = {"first"}},
        DeliveryCase{.name = "ActiveObjectEndsWhenNoLongerDue",
                     .rule = ActiveObject,
                     .firstDoes = Act::EndDelivery,
                     .heard = {"first"}},
        // Those that registered the method, enabled or not, active or not.
        DeliveryCase{.name = "RegisteredOnlyThoseWithTheMethod",
                     .rule = Registered,
                     .secondUnregistered = true,
                     .heard = {"first", "third"}},
        DeliveryCase{.name = "RegisteredAlsoADisabledOne",
                     .rule = Registered,
                     .secondDisabled = true,
                     .heard = {"first", "second", "third"}},
        DeliveryCase{.name = "RegisteredOneDestroyedAtOnce",
                     .rule = Registered,
                     .firstDoes = Act::DestroySecondAtOnce,
                     .heard = {"first", "third"}},
        DeliveryCase{.name = "RegisteredOneDisabledOnTheWay",
                     .rule = Registered,
                     .firstDoes = Act::DisableSecond,
                     .heard = {"first", "second", "third"}},
        DeliveryCase{.name = "RegisteredObjectDeactivated",
                     .rule = Registered,
                     .firstDoes = Act::DeactivateObject,
                     .heard = {"first", "second", "third"}},
        DeliveryCase{.name = "RegisteredObjectDestroyedAtOnce",
                     .rule = Registered,
                     .firstDoes = Act::DestroyObjectAtOnce,
                     .heard = {"first"}},
        DeliveryCase{.name = "RegisteredNotOneAddedOnTheWay",
                     .rule = Registered,
                     .firstDoes = Act::AddListener,
                     .heard = {"first", "second", "third"}}),
    [](const ::testing::TestParamInfo<DeliveryCase>& p) { return std::string(p.param.name); });

TEST_F(HookDeliveryTest, AnInactiveObjectHearsOnlyByRegisteredName) {
    GameObject& go = world().CreateGameObject("Holder");
    Add(go, "only");
    // The listener's own enabled flag is left alone, so the zero under Enabled comes from the
    // inactive object.
    go.SetActive(false);
    // A static_cast is enough because the one component that registers "Ping" here is a Listener;
    // adding another type that registers it would call for a checked cast.
    const auto hear = [](Component& c) { static_cast<Listener&>(c).Hear(); };
    EXPECT_EQ(DeliverHook(go, {.hook = "Ping", .receivers = HookReceivers::Enabled}, hear), 0);
    EXPECT_EQ(DeliverHook(go, {.hook = "Ping", .receivers = HookReceivers::ActiveObject}, hear), 0);
    // The method name is what finds the receiver under this rule, so it is given here and left out
    // of the two calls above.
    EXPECT_EQ(
        DeliverHook(go, {.hook = "Ping", .receivers = HookReceivers::Registered, .method = "Ping"},
                    hear),
        1);
}

}  // namespace
