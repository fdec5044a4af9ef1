/*
 * Checks what the kit's Log calls leave in the engine's log: text, severity, and how objects and
 * components are written out. Each call runs as a closure between clearing the engine's capture
 * and reading it back, so an entry can be tied to the call that made it. Fixed messages are
 * compared row by row from a table, while object names need a live world and have tests of their
 * own. The last test covers severities that write nothing and a value that is refused with an
 * exception.
 */
#include <gtest/gtest.h>

#include <functional>

#include "kit/log.h"
#include "support/world_fixture.h"

namespace {

using namespace Velmora::Brackfield;
using engine::LogType;

class KitLogTest : public nba::testing::WorldFixture {
protected:
    // The one entry the call wrote.
    engine::LogEntry Only(const std::function<void()>& call) {
        // Entries captured earlier, for instance while the world was set up, would otherwise count
        // toward the size check.
        engine::Log::ClearCapture();
        call();
        auto entries = engine::Log::Captured();
        EXPECT_EQ(entries.size(), 1u);
        // EXPECT_EQ does not stop the helper, so an empty capture must not reach back(). The
        // placeholder makes the caller's comparisons fail with a readable text instead.
        return entries.empty() ? engine::LogEntry{LogType::Assert, "<nothing>"} : entries.back();
    }
};

struct Case {
    const char* name;
    std::function<void()> call;
    LogType type;
    std::string text;
};

TEST_F(KitLogTest, EveryMessageHasItsTextAndSeverity) {
    // A lone space becomes "Null" when printed by itself, but behind a prefix it is kept, which
    // gives "Wtf happened:  " with two spaces. kill with an object uses the same words as warn_me
    // and differs in severity alone.
    const std::vector<Case> cases = {
        {"wtf", [] { Log::wtf(); }, LogType::Message, "Wtf"},
        {"wtf object", [] { Log::wtf("the door"); }, LogType::Message, "Wtf happened: the door"},
        {"wtf null", [] { Log::wtf(nullptr); }, LogType::Message, "Wtf happened: Null"},
        {"wtf space", [] { Log::wtf(" "); }, LogType::Message, "Wtf happened:  "},
        {"wtf number", [] { Log::wtf(42); }, LogType::Message, "Wtf happened: 42"},
        {"warn_me", [] { Log::warn_me(); }, LogType::Warning, "You have been warned"},
        {"warn_me object", [] { Log::warn_me("ammo"); }, LogType::Warning,
         "You have been warned that: ammo"},
        {"kill", [] { Log::kill(); }, LogType::Error, "I will find you, and I will kill you"},
        {"kill object", [] { Log::kill("boom"); }, LogType::Error,
         "You have been warned that: boom"},
        {"print space", [] { Log::Print(" ", LogType::Warning); }, LogType::Warning, "Null"},
        {"oopsie", [] { Log::oopsie(std::runtime_error("bad thing")); }, LogType::Exception,
         "bad thing"},
    };
    for (const Case& c : cases) {
        // Names the row in any failure message, since the rows share the same two checks.
        SCOPED_TRACE(c.name);
        const auto entry = Only(c.call);
        EXPECT_EQ(entry.type, c.type);
        EXPECT_EQ(entry.text, c.text);
    }
}

TEST_F(KitLogTest, ObjectsReadAsTheirNames) {
    // The type's own name is part of the expected text: a component reads as its object's name
    // followed by the type in brackets.
    struct Sway : engine::Component {};
    auto& go = world().CreateGameObject("Camera Rig");
    auto& sway = go.AddComponent<Sway>();
    EXPECT_EQ(Only([&] { Log::wtf(&go); }).text, "Wtf happened: Camera Rig");
    EXPECT_EQ(Only([&] { Log::wtf(&sway); }).text, "Wtf happened: Camera Rig (Sway)");
    EXPECT_EQ(Only([&] { Log::oopsie(std::runtime_error("x"), &go); }).text, "x (on Camera Rig)");
}

TEST_F(KitLogTest, ReferenceErrorNamesTheComponentAndItsObject) {
    struct MotionApplier : engine::Component {};
    auto& go = world().CreateGameObject("Weapon Root");
    auto& c = go.AddComponent<MotionApplier>();
    const auto entry = Only([&] { Log::ReferenceError(c, go); });
    EXPECT_EQ(entry.type, LogType::Error);
    EXPECT_EQ(entry.text,
              "You have been warned that: Component MotionApplier on GameObject Weapon Root has "
              "missing references, and will not correctly function. Please fix this so the "
              "component can work properly!");
}

TEST_F(KitLogTest, AssertAndExceptionSeveritiesPrintNothingAndOthersAreRefused) {
    engine::Log::ClearCapture();
    // Only() cannot be used here because it expects exactly one entry, and these calls must leave
    // none.
    Log::Print("quiet", LogType::Assert);
    Log::Print("quiet", LogType::Exception);
    EXPECT_TRUE(engine::Log::Captured().empty());
    try {
        // The number 9 stands for no known severity. FAIL is reached only if nothing is thrown,
        // and the exception's text has to contain the offending number.
        Log::Print("loud", static_cast<LogType>(9));
        FAIL() << "no error for an unknown severity";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find('9'), std::string::npos);
    }
}

}  // namespace
