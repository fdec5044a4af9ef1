/*
 * Runs one set of checks over four menu entries whose visibility depends on a reply from the
 * native side. Entries() supplies a row per entry, and Make() turns a row into a live button in a
 * newly loaded scene. The tests then play the native side through native(): they answer the query,
 * run a frame with step(), and look at the object, its text or the recorded calls. The fixture's
 * entry and button pointers belong to the scene built last, so a test has to call Make() before
 * using them.
 */
#include <gtest/gtest.h>

#include <functional>

#include "bridge/compliance_settings.h"
#include "bridge/email_manager.h"
#include "bridge/more_game_manager.h"
#include "bridge/policy_manager.h"
#include "bridge/zhuxiao_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "support/game_fixture.h"

namespace {

using engine::LogType;

// One of the four entries, as the menu holds it: a button object with the entry on it.
struct Entry {
    // Also the first argument of the query and the end of the log line written on hiding, so all
    // three have to agree.
    const char* objectName;
    const char* query;
    // Sent as the second argument of the query: the method name the answer is to be addressed to.
    const char* reply;
    const char* page;  // nullptr: not clickable
    // AddComponent needs the concrete type at compile time, so a row carries its own call and
    // hands back the common base.
    std::function<ComplianceEntry&(engine::GameObject&)> add;
};

// Order matters: the e-mail tests take their row by index 0.
const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {
        {"EmailBtn", "SetEmail", "setEmail", nullptr,
         [](engine::GameObject& go) -> ComplianceEntry& {
             return go.AddComponent<EmailManager>();
         }},
        {"MoreGameBtn", "SetMoreGame", "setMoreGame", "MoreGame",
         [](engine::GameObject& go) -> ComplianceEntry& {
             return go.AddComponent<MoreGameManager>();
         }},
        {"PolicyBtn", "SetPolicy", "setPolicy", "Policy",
         [](engine::GameObject& go) -> ComplianceEntry& {
             return go.AddComponent<PolicyManager>();
         }},
        {"ZhuxiaoBtn", "SetZhuxiao", "setZhuxiao", "Zhuxiao",
         [](engine::GameObject& go) -> ComplianceEntry& {
             return go.AddComponent<ZhuxiaoManager>();
         }},
    };
    return entries;
}

class ComplianceEntryTest : public nba::testing::GameFixture {
protected:
    // Builds the entry in a scene and runs a frame.
    ComplianceEntry& Make(const Entry& e) {
        entry = nullptr;
        LoadScene([&](engine::World& w) {
            auto& go = w.CreateGameObject(e.objectName);
            go.AddComponent<engine::Image>();
            button = &go.AddComponent<engine::Button>();
            entry = &e.add(go);
            // The e-mail entry writes its address into a label, so it gets one as a child object;
            // for an entry of another type the cast gives null. The label starts with the text
            // that must survive until a valid reply comes.
            if (auto* email = dynamic_cast<EmailManager*>(entry)) {
                email->EmailNum =
                    w.CreateGameObject("EmailNum", &go.transform()).AddComponent<engine::Text>();
                email->EmailNum->set_text("客服邮箱");
            }
        });
        step();
        return *entry;
    }
    ComplianceEntry* entry = nullptr;
    engine::Button* button = nullptr;
};

TEST_F(ComplianceEntryTest, EnablingSendsTheQueryWithNameReplyMethodAndTestValue) {
    for (const Entry& e : Entries()) {
        SCOPED_TRACE(e.objectName);
        native().ClearCalls();
        Make(e);
        ASSERT_EQ(native().CountOf(e.query), 1);
        // The last argument is the same "-1" that hides the entry when it comes back as a reply.
        EXPECT_EQ(native().calls().back().arguments,
                  (std::vector<std::string>{e.objectName, e.reply, "-1"}));
    }
}

TEST_F(ComplianceEntryTest, MinusOneHidesTheEntryAnyOtherReplyKeepsItShown) {
    for (const Entry& e : Entries()) {
        SCOPED_TRACE(e.objectName);
        auto& c = Make(e);
        native().AnswerLastQuery(e.query, "1");
        step();
        EXPECT_TRUE(c.gameObject().activeSelf());
        // Answers the same query a second time, so an entry that is already shown must still react
        // to a later reply.
        native().AnswerLastQuery(e.query, "-1");
        step();
        EXPECT_FALSE(c.gameObject().activeSelf());
        EXPECT_TRUE(logged(LogType::Message, std::string("隐藏") + e.objectName));
    }
}

TEST_F(ComplianceEntryTest, ClickableEntryInstallsItsTapOnceHoweverOftenEnabled) {
    for (const Entry& e : Entries()) {
        if (!e.page) continue;
        SCOPED_TRACE(e.objectName);
        native().ClearCalls();
        auto& c = Make(e);
        // Make() enables the entry once and the loop twice more, which gives the 3 queries
        // expected below.
        for (int i = 0; i < 2; ++i) {
            c.gameObject().SetActive(false);
            c.gameObject().SetActive(true);
        }
        EXPECT_EQ(native().CountOf(e.query), 3);
        button->Press();
        // If each of the three enables had added a handler, this first press would already count 3
        // calls.
        EXPECT_EQ(native().CountOf(e.page), 1);
        button->Press();
        EXPECT_EQ(native().CountOf(e.page), 2);
        EXPECT_TRUE(native().calls().back().arguments.empty());
    }
}

TEST_F(ComplianceEntryTest, SupportAddressUsesTheConfiguredDomainAndIsNotClickable) {
    ComplianceSettings::Current().mailDomain = "help.example.cn";
    auto& c = Make(Entries()[0]);
    auto& email = dynamic_cast<EmailManager&>(c);
    // The e-mail entry opens no page, so its button is expected to be switched off.
    EXPECT_FALSE(button->enabled());
    native().AnswerLastQuery("SetEmail", "12345");
    step();
    EXPECT_EQ(email.EmailNum->text(), "客服邮箱：12345@help.example.cn");
    EXPECT_TRUE(c.gameObject().activeSelf());
}

// A reply turns into a text on screen: one beyond the limit is refused, one at it is shown.
TEST_F(ComplianceEntryTest, AnOverlongReplyIsRefusedAndChangesNothing) {
    auto& email = dynamic_cast<EmailManager&>(Make(Entries()[0]));
    // 64 MiB is 65536 times the limit of 1024 that the log line names.
    native().AnswerLastQuery("SetEmail", std::string(64 * 1024 * 1024, 'a'));
    step();
    EXPECT_EQ(email.EmailNum->text(), "客服邮箱");
    EXPECT_TRUE(logged(LogType::Error, "more than the 1024"));
    EXPECT_TRUE(email.gameObject().activeSelf());
    // Exactly at the limit, so still accepted; it also shows that a refused reply doesn't block
    // the next one.
    const std::string longest(ComplianceEntry::kMaxReplyBytes, 'b');
    native().AnswerLastQuery("SetEmail", longest);
    step();
    EXPECT_EQ(email.EmailNum->text(),
              "客服邮箱：" + longest + "@" + ComplianceSettings::Current().mailDomain);
}

TEST_F(ComplianceEntryTest, EntryWithoutAReplyKeepsItsAuthoredText) {
    auto& email = dynamic_cast<EmailManager&>(Make(Entries()[0]));
    step(10);
    EXPECT_EQ(email.EmailNum->text(), "客服邮箱");
}

}  // namespace
