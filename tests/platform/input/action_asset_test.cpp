// Reading action assets: the game's kind of asset loads whole, and broken ones say what is wrong.
#include <gtest/gtest.h>

#include "input_test_fixture.h"
#include "platform/input/input_action_asset.h"
#include "platform/input/player_input.h"

namespace nba::testing {
namespace {

using engine::InputActionAsset;
using engine::InputActionType;

// A cut of the player's asset: every feature it uses once.
constexpr const char* kAsset = R"json({
  "name": "IA_Player",
  "maps": [{
    "name": "Player", "id": "5f0a0c1e-0000-4000-8000-000000000001",
    "actions": [
      {"name": "Look", "type": "Value", "id": "a1", "expectedControlType": "Vector2",
       "processors": "", "interactions": "", "initialStateCheck": true},
      {"name": "Movement", "type": "Value", "id": "a2", "expectedControlType": "Vector2",
       "processors": "", "interactions": "", "initialStateCheck": true},
      {"name": "Reload", "type": "Button", "id": "a3", "expectedControlType": "Button",
       "processors": "", "interactions": "", "initialStateCheck": false},
      {"name": "Holster", "type": "Button", "id": "a4", "expectedControlType": "Button",
       "processors": "", "interactions": "Hold", "initialStateCheck": false},
      {"name": "Jump", "type": "Button", "id": "a5", "expectedControlType": "Button",
       "processors": "", "interactions": "Hold(duration=0.3,pressPoint=0.4)", "initialStateCheck": false},
      {"name": "Leaning", "type": "Value", "id": "a6", "expectedControlType": "Axis",
       "processors": "", "interactions": "", "initialStateCheck": true}
    ],
    "bindings": [
      {"name": "", "id": "b1", "path": "<Gamepad>/rightStick", "interactions": "",
       "processors": "ScaleVector2(x=2,y=2)", "groups": "", "action": "Look",
       "isComposite": false, "isPartOfComposite": false},
      {"name": "", "id": "b2", "path": "<Pointer>/delta", "interactions": "",
       "processors": "ScaleVector2(x=0.25,y=0.25)", "groups": "", "action": "Look",
       "isComposite": false, "isPartOfComposite": false},
      {"name": "", "id": "b3", "path": "<Gamepad>/leftStick", "interactions": "", "processors": "",
       "groups": "", "action": "Movement", "isComposite": false, "isPartOfComposite": false},
      {"name": "Keyboard", "id": "b4", "path": "Dpad", "interactions": "", "processors": "",
       "groups": "", "action": "Movement", "isComposite": true, "isPartOfComposite": false},
      {"name": "up", "id": "b5", "path": "<Keyboard>/w", "interactions": "", "processors": "",
       "groups": "", "action": "Movement", "isComposite": false, "isPartOfComposite": true},
      {"name": "down", "id": "b6", "path": "<Keyboard>/s", "interactions": "", "processors": "",
       "groups": "", "action": "Movement", "isComposite": false, "isPartOfComposite": true},
      {"name": "left", "id": "b7", "path": "<Keyboard>/a", "interactions": "", "processors": "",
       "groups": "", "action": "Movement", "isComposite": false, "isPartOfComposite": true},
      {"name": "right", "id": "b8", "path": "<Keyboard>/d", "interactions": "", "processors": "",
       "groups": "", "action": "Movement", "isComposite": false, "isPartOfComposite": true},
      {"name": "", "id": "b9", "path": "<Keyboard>/r", "interactions": "", "processors": "",
       "groups": "", "action": "Reload", "isComposite": false, "isPartOfComposite": false},
      {"name": "", "id": "b10", "path": "<Gamepad>/buttonWest", "interactions": "Hold", "processors": "",
       "groups": "", "action": "Reload", "isComposite": false, "isPartOfComposite": false},
      {"name": "", "id": "b11", "path": "<Keyboard>/h", "interactions": "", "processors": "",
       "groups": "", "action": "Holster", "isComposite": false, "isPartOfComposite": false},
      {"name": "", "id": "b12", "path": "<Keyboard>/space", "interactions": "", "processors": "",
       "groups": "", "action": "Jump", "isComposite": false, "isPartOfComposite": false},
      {"name": "", "id": "b13", "path": "<Gamepad>/buttonSouth", "interactions": "", "processors": "",
       "groups": "", "action": "Jump", "isComposite": false, "isPartOfComposite": false},
      {"name": "Axis", "id": "b14", "path": "1DAxis", "interactions": "", "processors": "",
       "groups": "", "action": "Leaning", "isComposite": true, "isPartOfComposite": false},
      {"name": "negative", "id": "b15", "path": "<Keyboard>/q", "interactions": "", "processors": "",
       "groups": "", "action": "Leaning", "isComposite": false, "isPartOfComposite": true},
      {"name": "positive", "id": "b16", "path": "<Keyboard>/e", "interactions": "", "processors": "",
       "groups": "", "action": "Leaning", "isComposite": false, "isPartOfComposite": true}
    ]
  }],
  "controlSchemes": [{"name": "New control scheme", "bindingGroup": "New control scheme",
                      "devices": [{"devicePath": "<AndroidGamepad>", "isOptional": false, "isOR": false}]}]
})json";

// Loads the sample asset and looks at each layer of the result: map, action, bindings and control
// scheme. The expected counts and indexes follow the order of the entries in kAsset, so adding,
// removing or moving an entry there changes the numbers here.
TEST_F(InputFixture, TheGameKindOfAssetLoadsWhole) {
    auto asset = InputActionAsset::FromJson(kAsset);
    ASSERT_NE(asset, nullptr);
    // The message after << is built only when the expectation fails, which is when the list has an
    // entry, so front() is not called on an empty list.
    EXPECT_TRUE(asset->problems().empty()) << asset->problems().front();
    EXPECT_EQ(asset->name(), "IA_Player");
    // With true a missing map throws instead of returning null, so the uses of player below need
    // no null check of their own.
    engine::InputActionMap* player = asset->FindActionMap("Player", true);
    ASSERT_EQ(player->actions().size(), 6u);
    // The id stands without braces in the JSON and is asked for with braces here; both forms must
    // lead to the same map.
    EXPECT_EQ(asset->FindActionMap("{5f0a0c1e-0000-4000-8000-000000000001}"), player);

    // One action can be reached in three ways: by "map/action" path, by its id, and by its bare
    // name in any case. All three must give the same object, which is why pointers are compared.
    engine::InputAction* jump = asset->FindAction("Player/Jump");
    ASSERT_NE(jump, nullptr);
    EXPECT_EQ(jump->type(), InputActionType::Button);
    EXPECT_EQ(jump->interactions(), "Hold(duration=0.3,pressPoint=0.4)");
    EXPECT_FALSE(jump->initialStateCheck());
    EXPECT_EQ(asset->FindAction("a5"), jump) << "by id";
    EXPECT_EQ(asset->FindAction("jump"), jump) << "names ignore case";

    engine::InputAction* move = player->FindAction("Movement");
    const auto bindings = move->bindings();
    // A composite is one binding and each of its parts is another, kept in file order right after
    // it. Movement has the stick at 0, the composite "Keyboard" at 1, and up, down, left and right
    // at 2 to 5.
    ASSERT_EQ(bindings.size(), 6u) << "stick, composite and four parts";
    EXPECT_TRUE(bindings[1]->isComposite);
    EXPECT_EQ(bindings[1]->name, "Keyboard");
    EXPECT_EQ(bindings[2]->name, "up");
    EXPECT_EQ(move->expectedControlType(), "Vector2");
    // Sum over the actions: Look 2, Movement 6, Reload 2, Holster 1, Jump 2, Leaning 3, which
    // makes 16.
    EXPECT_EQ(asset->bindings().size(), 16u);

    // FindBinding answers twice: it writes the owning action to found and returns the binding's
    // index among that action's own bindings. Reload has the key at 0 and the gamepad button at 1,
    // so the result is 1, although the same binding is number 9 in the whole map.
    engine::InputAction* found = nullptr;
    engine::InputBinding mask;
    mask.path = "<Gamepad>/buttonWest";
    EXPECT_EQ(asset->FindBinding(mask, &found), 1);
    EXPECT_EQ(found, player->FindAction("Reload"));

    ASSERT_EQ(asset->controlSchemes().size(), 1u);
    const auto& scheme = asset->controlSchemes()[0];
    EXPECT_EQ(asset->FindControlSchemeIndex("New control scheme"), 0);
    EXPECT_EQ(scheme.bindingGroup, "New control scheme");
    ASSERT_EQ(scheme.deviceRequirements.size(), 1u);
    EXPECT_EQ(scheme.deviceRequirements[0].controlPath, "<AndroidGamepad>");
    EXPECT_FALSE(scheme.deviceRequirements[0].isOptional);
    // The scheme's single device is not optional, so lacking it is enough for the scheme to be
    // unsupported.
    EXPECT_FALSE(scheme.SupportsDevices(input().devices())) << "a desktop has no Android gamepad";
}

// Runs real input through the loaded asset, so processors, composites and interactions are shown
// to work and not just to have been parsed.
TEST_F(InputFixture, AnEnabledAssetDrivesItsActions) {
    auto asset = InputActionAsset::FromJson(kAsset);
    ASSERT_NE(asset, nullptr);
    asset->Enable();
    engine::InputAction* look = asset->FindAction("Look");
    engine::InputAction* lean = asset->FindAction("Leaning");
    engine::InputAction* reload = asset->FindAction("Reload");
    // The log is attached before any input arrives; otherwise the Started phase would already have
    // passed.
    PhaseLog reloads;
    reloads.Attach(*reload);

    // The first pair is the position, the second the movement. Look is bound to the pointer's
    // delta, so only (8, -4) counts, and its processor scales by 0.25 on both axes: (2, -1). The
    // key "e" is the positive part of Leaning's 1DAxis, which gives 1.
    MouseMove({10, 10}, {8, -4});
    KeyDown("e");
    step();
    EXPECT_EQ(look->ReadValue<engine::Vector2>(), engine::Vector2(2.0f, -1.0f));
    EXPECT_FLOAT_EQ(lean->ReadValue<float>(), 1.0f);

    // The gamepad binding of Reload holds; the key does not.
    PadButton("buttonWest", true);
    step();
    // One step after the press the Hold has only begun. Performed must not be there yet, or the
    // binding's interaction was dropped and the button acted like a plain press.
    EXPECT_EQ(reloads.phases(),
              (std::vector<engine::InputActionPhase>{engine::InputActionPhase::Started}));
    // This binding's Hold names no duration, so the default one applies, and half a second has to
    // be enough to complete it.
    advance(0.5f);
    EXPECT_EQ(reloads.phases().back(), engine::InputActionPhase::Performed);
    EXPECT_TRUE(reloads.entries.back().byHold);

    asset->Disable();
    EXPECT_FALSE(asset->enabled());
    // Disabling the asset reaches down to its single actions, whose phase then reads Disabled
    // rather than the phase they last had.
    EXPECT_EQ(look->phase(), engine::InputActionPhase::Disabled);
}

// A rebound key drives its action at once, also while the map is enabled; the old key no longer.
TEST_F(InputFixture, AKeyboardOverrideTakesEffectOnAnEnabledMap) {
    auto asset = InputActionAsset::FromJson(kAsset);
    ASSERT_NE(asset, nullptr);
    engine::InputActionMap* player = asset->FindActionMap("Player");
    asset->Enable();
    std::string error;
    ASSERT_TRUE(player->OverrideKeyboardBinding("Reload", "<Keyboard>/f", &error)) << error;
    // A part of a composite is named as "action/part". Only the up part is replaced here; the
    // other three directions keep their keys.
    ASSERT_TRUE(player->OverrideKeyboardBinding("Movement/up", "<Keyboard>/upArrow", &error))
        << error;
    engine::InputAction* reload = asset->FindAction("Reload");
    engine::InputAction* move = asset->FindAction("Movement");

    // The old keys are tried first and alone, so that a leftover binding to "r" or "w" shows up as
    // a pressed Reload or a movement of (0, 1).
    KeyDown("r");
    KeyDown("w");
    step();
    EXPECT_FALSE(reload->IsPressed());
    EXPECT_EQ(move->ReadValue<engine::Vector2>(), engine::Vector2(0.0f));
    // The old keys go up before the new ones go down, so whatever is read after the next step can
    // come only from the new bindings.
    KeyUp("r");
    KeyUp("w");
    KeyDown("f");
    KeyDown("upArrow");
    step();
    EXPECT_TRUE(reload->IsPressed());
    // Up alone is a full unit on the y axis, the same value "w" gave by way of the up part before
    // the override.
    EXPECT_EQ(move->ReadValue<engine::Vector2>(), engine::Vector2(0.0f, 1.0f));
    // The gamepad binding beside the key is untouched.
    EXPECT_EQ(player->bindings()[9].path, "<Gamepad>/buttonWest");
}

// A refused override must return false, say why in error, and leave the map as it was. The rows
// cover both halves of the request: a key path that is no usable keyboard control, and a target
// that has no keyboard binding to replace.
TEST_F(InputFixture, AKeyboardOverrideThatCannotBeUsedChangesNothing) {
    auto asset = InputActionAsset::FromJson(kAsset);
    ASSERT_NE(asset, nullptr);
    engine::InputActionMap* player = asset->FindActionMap("Player");
    struct Case {
        const char* target;
        const char* path;
        const char* why;
    };
    // Look is an existing action but is bound only to the gamepad and the pointer, and Movement
    // has the parts up, down, left and right but no "forward". Both therefore fail on the missing
    // keyboard binding, while "Fly" fails earlier because there is no such action.
    const Case cases[] = {
        {"Jump", "<Keyboard>/noSuchKey", "unknown control"},
        {"Jump", "<Gamepad>/buttonNorth", "no keyboard key"},
        {"Jump", "", "no keyboard key"},
        {"Fly", "<Keyboard>/f", "no action 'Fly'"},
        {"Look", "<Keyboard>/f", "no keyboard binding for 'Look'"},
        {"Movement/forward", "<Keyboard>/f", "no keyboard binding for 'Movement/forward'"},
    };
    // The paths are copied as strings before the attempts. The second list, taken after all of
    // them, then shows a change in any binding, not just in the one that was named.
    std::vector<std::string> before;
    for (const auto& b : player->bindings()) before.push_back(b.path);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " -> " + c.path);
        std::string error;
        EXPECT_FALSE(player->OverrideKeyboardBinding(c.target, c.path, &error));
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
    std::vector<std::string> after;
    for (const auto& b : player->bindings()) after.push_back(b.path);
    EXPECT_EQ(after, before);
}

// Lookups return null by default, and throw std::invalid_argument when the second argument is
// true. The message has to name what was sought, and for an action also the map that was searched.
TEST_F(InputFixture, MissingMapsAndActionsThrowWhenAskedTo) {
    auto asset = InputActionAsset::FromJson(kAsset);
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->FindActionMap("Vehicle"), nullptr);
    EXPECT_EQ(asset->FindAction("Player/Fly"), nullptr);
    try {
        asset->FindActionMap("Vehicle", true);
        // Reached only if nothing was thrown. FAIL records the failure and returns from the test;
        // it is not an exception, so the catch below does not swallow it.
        FAIL() << "no throw";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("Vehicle"), std::string::npos);
    }
    try {
        asset->FindActionMap("Player")->FindAction("Fly", true);
        FAIL() << "no throw";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("'Fly'"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("'Player'"), std::string::npos);
    }
}

// One row of the table of broken assets, run as a test of its own.
struct BrokenCase {
    // Used in failure messages and, after its other characters are replaced by underscores, as the
    // test's name, so it must stay unique among the rows in that form too.
    const char* name;
    // A string of its own rather than a pointer, because many rows are put together by MAP at run
    // time and the text must outlive that call.
    std::string json;
    bool loads;            // the asset still loads, with a problem
    const char* fragment;  // the logged error names this
};

class BrokenAsset : public InputFixture, public ::testing::WithParamInterface<BrokenCase> {};

// Both kinds of row must log the fragment. A document that is refused must also give it through
// the error argument; for one that loads with a problem only the log is checked.
TEST_P(BrokenAsset, SaysWhatIsWrong) {
    const BrokenCase& c = GetParam();
    std::string error;
    auto asset = InputActionAsset::FromJson(c.json, &error);
    EXPECT_EQ(asset != nullptr, c.loads) << c.name;
    EXPECT_TRUE(logged(engine::LogType::Error, c.fragment))
        << c.name << ": expected '" << c.fragment << "'";
    if (!c.loads) {
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
        // There is no asset to enable in this branch, so the test has to end here.
        return;
    }
    // Nothing is asserted after this point: the check is that enabling the asset and pressing "w",
    // the key most of the faulty bindings name, runs through without a crash or an exception.
    asset->Enable();  // inert bindings are harmless
    KeyDown("w");
    step();
}

// Wraps action and binding entries in an otherwise valid asset with one map, so that a row shows
// only its fault. Each argument is the inside of a JSON array: empty gives [], and several entries
// are separated by commas, as in the row with a composite and its part. The first piece is made a
// std::string because two char pointers cannot be added.
std::string MAP(const char* actions, const char* bindings) {
    return std::string(R"({"name":"A","maps":[{"name":"Player","actions":[)") + actions +
           R"(],"bindings":[)" + bindings + "]}]}";
}
// A valid action for the rows whose fault is in the binding. Their bindings refer to it by the
// name "Fire", so changing it here would make them fail for an unknown action instead.
constexpr const char* ACT = R"({"name":"Fire","type":"Button"})";

// Rows with false have a fault in the document's structure, and no asset comes back. Rows with
// true have one bad binding or action type, which is reported while the rest loads. The numbers
// 1e400 and 3e366 lie above the largest double, about 1.8e308, and count as malformed JSON
// wherever they stand. The raw strings need the delimiter j because texts such as
// Hold(duration=long)" contain the sequence that ends a plain raw string.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenAsset,
    ::testing::Values(
        BrokenCase{"not JSON", R"j({"name": "A", "maps": [)j", false, "malformed JSON"},
        BrokenCase{"a number beyond a double", R"j({"name": "A", "maps": [], "x": 1e400})j", false,
                   "malformed JSON"},
        BrokenCase{"a huge number in a map",
                   R"j({"name": "A", "maps": [{"name": "P", "id": 3e366}]})j", false,
                   "malformed JSON"},
        BrokenCase{"not an object", "[1, 2]", false, "must be an object"},
        BrokenCase{"no maps", R"j({"name": "A"})j", false, "no \"maps\""},
        BrokenCase{"maps of the wrong kind", R"j({"name": "A", "maps": {}})j", false,
                   "\"maps\" must be an array"},
        BrokenCase{"a map without a name", R"j({"name": "A", "maps": [{"actions": []}]})j", false,
                   "map 0 has no \"name\""},
        BrokenCase{"a name that is a number", MAP(R"j({"name": 5})j", ""), false,
                   "\"name\" must be a string"},
        BrokenCase{"an unknown key", MAP(ACT, R"j({"path":"<Keyboard>/ww","action":"Fire"})j"),
                   true, "unknown control 'ww' on <Keyboard>"},
        BrokenCase{"an unknown device",
                   MAP(ACT, R"j({"path":"<Joystick>/trigger","action":"Fire"})j"), true,
                   "unknown device layout 'Joystick'"},
        BrokenCase{"a path without a device",
                   MAP(ACT, R"j({"path":"Keyboard/w","action":"Fire"})j"), true,
                   "must start with <Layout>"},
        BrokenCase{"an unknown interaction",
                   MAP(ACT, R"j({"path":"<Keyboard>/w","interactions":"Hould","action":"Fire"})j"),
                   true, "unknown interaction 'Hould'"},
        BrokenCase{
            "a bad interaction parameter",
            MAP(ACT,
                R"j({"path":"<Keyboard>/w","interactions":"Hold(duration=long)","action":"Fire"})j"),
            true, "duration=long"},
        // Every number the loader turns into a choice is range-checked before it is converted.
        BrokenCase{
            "a press behaviour beyond the integers",
            MAP(ACT,
                R"j({"path":"<Keyboard>/w","interactions":"Press(behavior=1e20)","action":"Fire"})j"),
            true, "behavior=1e20 of 'Press' is not a whole number from 0 to 2"},
        BrokenCase{
            "a press behaviour that is a fraction",
            MAP(ACT,
                R"j({"path":"<Keyboard>/w","interactions":"Press(behavior=1.5)","action":"Fire"})j"),
            true, "behavior=1.5 of 'Press' is not a whole number from 0 to 2"},
        BrokenCase{
            "an endless hold",
            MAP(ACT,
                R"j({"path":"<Keyboard>/w","interactions":"Hold(duration=inf)","action":"Fire"})j"),
            true, "duration=inf of 'Hold' is not a finite number"},
        BrokenCase{
            "a vector mode beyond the integers",
            MAP(ACT, R"j({"path":"2DVector(mode=1e20)","action":"Fire","isComposite":true})j"),
            true, "mode=1e20 of '2DVector' is not a whole number from 0 to 2"},
        BrokenCase{
            "an infinite side of an axis",
            MAP(ACT,
                R"j({"path":"1DAxis(whichSideWins=inf)","action":"Fire","isComposite":true})j"),
            true, "whichSideWins=inf of '1DAxis' is not a finite number"},
        BrokenCase{
            "an unknown processor",
            MAP(ACT, R"j({"path":"<Keyboard>/w","processors":"Scael(factor=2)","action":"Fire"})j"),
            true, "unknown processor 'Scael'"},
        BrokenCase{"a binding to a missing action",
                   MAP(ACT, R"j({"path":"<Keyboard>/w","action":"Fier"})j"), true,
                   "unknown action 'Fier'"},
        BrokenCase{"an unknown composite",
                   MAP(ACT, R"j({"path":"3DVector","action":"Fire","isComposite":true})j"), true,
                   "unknown composite '3DVector'"},
        BrokenCase{"a composite part that does not exist",
                   MAP(ACT, R"j({"path":"Dpad","action":"Fire","isComposite":true},
                               {"name":"upward","path":"<Keyboard>/w","action":"Fire","isPartOfComposite":true})j"),
                   true, "has no part 'upward'"},
        BrokenCase{"an unknown action type", MAP(R"j({"name":"Fire","type":"Trigger"})j", ""), true,
                   "unknown action type 'Trigger'"}),
    [](const ::testing::TestParamInfo<BrokenCase>& param) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "not JSON"
        // becomes "not_JSON". The cast matters because isalnum is undefined for negative char
        // values.
        std::string n = param.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// ---------------------------------------------------------------- player input

class PlayerInputTest : public InputFixture {
protected:
    // Points to a component that belongs to the scene's object; the fixture does not own it.
    engine::PlayerInput* router = nullptr;
    std::shared_ptr<InputActionAsset> asset;

    // The base SetUp comes first because it prepares what LoadScene and step use. The step at the
    // end lets the new component run a frame, so that each test starts with its map active. If the
    // asset fails to load, the assertion ends SetUp and GoogleTest skips the test body.
    void SetUp() override {
        InputFixture::SetUp();
        asset = InputActionAsset::FromJson(kAsset);
        ASSERT_NE(asset, nullptr);
        LoadScene([this](engine::World& w) {
            router = &w.CreateGameObject("Player").AddComponent<engine::PlayerInput>();
            router->set_defaultActionMap("Player");
            router->set_actions(asset);
        });
        step();
    }
};

// Both handlers write to one list, so the order between the actions is checked along with the
// phases.
TEST_F(PlayerInputTest, HandsEachActionToItsHandler) {
    std::vector<std::string> seen;
    router->AddHandler(
        "Jump", [&](const auto& c) { seen.push_back(std::string("jump ") + ToString(c.phase())); });
    router->AddHandler("Reload", [&](const auto& c) {
        seen.push_back(std::string("reload ") + ToString(c.phase()));
    });
    EXPECT_TRUE(router->inputIsActive());
    // Reload's key has no interaction: the press gives Started and Performed in one step, and the
    // release gives Canceled. Jump carries a Hold of 0.3 seconds, which a single step does not
    // fill, so it stops at Started.
    KeyDown("r");
    step();
    KeyUp("r");
    KeyDown("space");
    step();
    EXPECT_EQ(seen, (std::vector<std::string>{"reload Started", "reload Performed",
                                              "reload Canceled", "jump Started"}));
}

// A wrong action name is reported in the log and does not throw, unlike a lookup that is asked to
// throw.
TEST_F(PlayerInputTest, AHandlerForAMissingActionIsLogged) {
    router->AddHandler("Fly", [](const auto&) {});
    EXPECT_TRUE(logged(engine::LogType::Error, "no action 'Fly'"));
}

// A handler outlives the disabling: it hears nothing meanwhile and works again afterwards without
// being added anew.
TEST_F(PlayerInputTest, DisablingTheComponentDisablesItsMap) {
    int calls = 0;
    const auto id = router->AddHandler("Reload", [&](const auto&) { ++calls; });
    router->set_enabled(false);
    EXPECT_FALSE(router->inputIsActive());
    KeyDown("r");
    step();
    EXPECT_EQ(calls, 0);
    // The key is let go while the component is still disabled, so that the next KeyDown is a fresh
    // press and not one already held.
    KeyUp("r");
    step();
    router->set_enabled(true);
    KeyDown("r");
    step();
    // Started and Performed of the second press. The key is still down, so there is no Canceled,
    // and the first press added nothing.
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(router->RemoveHandler(id));
}

// The first handler throws on each call, yet the second must hear both Started and Performed,
// hence 2. The exception ends in the log under its own type, Exception rather than Error, and does
// not leave step().
TEST_F(PlayerInputTest, AThrowingHandlerDoesNotStopTheOthers) {
    int calls = 0;
    router->AddHandler("Reload", [](const auto&) { throw std::runtime_error("handler broke"); });
    router->AddHandler("Reload", [&](const auto&) { ++calls; });
    KeyDown("r");
    step();
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(logged(engine::LogType::Exception, "handler broke"));
}

}  // namespace
}  // namespace nba::testing
