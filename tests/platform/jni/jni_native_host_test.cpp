#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bridge/ad_manager.h"
#include "bridge/compliance_settings.h"
#include "bridge/email_manager.h"
#include "bridge/policy_manager.h"
#include "bridge/reward_call_back_scripts.h"
#include "platform/jni/jni_native_host.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/game_fixture.h"
#include "support/java_runtime.h"
#include "support/refused_native_calls.h"

namespace {

using engine::JniNativeHost;
using engine::LogType;
using engine::NativeHost;

// The machine with the stand-in loaded and its entry point bound, made on first use; its
// failure skips every test with the reason.
struct JavaRuntime {
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    jclass standIn = nullptr;
    // Empty means the runtime can be used; SetUp relies on that before it touches env or standIn.
    std::string failure;

    // The local static runs the constructor once per process, so a failed start is remembered and
    // not tried again for each test. A JNIEnv belongs to one thread, so env must be used only on
    // the thread that made the first call.
    static JavaRuntime& Get() {
        static JavaRuntime runtime;
        return runtime;
    }

private:
    JavaRuntime() {
        auto& java = nba::testing::JavaRuntime::Get(NBA_JNI_TEST_CLASSES);
        vm = java.vm;
        env = java.env;
        standIn = java.LoadClass("ActivityStandIn");
        if (!standIn)
            failure = java.failure;
        else if (!JniNativeHost::RegisterEntryPoint(*env, standIn))
            failure = "the native entry point could not be bound";
    }
};

// Gives each test a fresh activity and host on the shared machine, and a view of the Java call
// record that starts at the test's own first call.
class JniNativeHostTest : public nba::testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        JavaRuntime& java = JavaRuntime::Get();
        // GTEST_SKIP leaves SetUp at once and the test body does not run, but TearDown still does,
        // with host null.
        if (!java.failure.empty()) GTEST_SKIP() << "no Java runtime: " << java.failure;
        env = java.env;
        jmethodID make = env->GetMethodID(java.standIn, "<init>", "()V");
        jobject activity = env->NewObject(java.standIn, make);
        ASSERT_NE(activity, nullptr);
        host = std::make_unique<JniNativeHost>(*java.vm, activity);
        // The local reference is dropped as soon as the host exists, so the host has to keep the
        // activity alive by a reference of its own.
        env->DeleteLocalRef(activity);
        NativeHost::Use(host.get());
        // The record is static in Java and grows over the whole run, so its text at this point is
        // the prefix that Calls() cuts off.
        callsBefore = JavaCalls();
    }
    void TearDown() override {
        // The host is uninstalled before it is destroyed, because Use() was given a plain pointer
        // and host is the owner.
        NativeHost::Use(nullptr);
        host.reset();
        GameFixture::TearDown();
    }

    // The calls the stand-in recorded since this test began, one a line.
    std::string Calls() const { return JavaCalls().substr(callsBefore.size()); }

    // Fetches the whole record through a static Java method. The text is copied into a std::string
    // before its local reference is released; native code that does not return to Java would
    // otherwise pile up such references.
    std::string JavaCalls() const {
        JavaRuntime& java = JavaRuntime::Get();
        jmethodID calls = env->GetStaticMethodID(java.standIn, "Calls", "()Ljava/lang/String;");
        auto text = static_cast<jstring>(env->CallStaticObjectMethod(java.standIn, calls));
        std::string result = engine::JavaStringText(*env, text);
        env->DeleteLocalRef(text);
        return result;
    }

    JNIEnv* env = nullptr;
    std::unique_ptr<JniNativeHost> host;
    std::string callsBefore;
};

TEST_F(JniNativeHostTest, CallsReachTheActivityByNameWithTheirStringsInOrder) {
    NativeHost::Current().Call("ShowYS");
    NativeHost::Current().Call("ShowDie");
    NativeHost::Current().Call("SetMoreGame", "MoreGameBtn", "setMoreGame", "-1");
    // Each call is recorded as one line, the method's name followed by its strings, separated by
    // bars; a swapped or lost argument would show here.
    EXPECT_EQ(Calls(), "ShowYS\nShowDie\nSetMoreGame|MoreGameBtn|setMoreGame|-1\n");
    for (const auto& m : engine::StandardNativeMethods()) {
        if (m.name == "Zhuxiao") continue;  // the stand-in lacks it on purpose
        EXPECT_TRUE(host->Provides(m.name, m.argumentCount)) << m.name;
    }
}

// Two actions make two requests, and both replies are waiting when the frame runs. After that step
// both actions have run, in the order they were set, and a further frame must not run either of
// them again.
TEST_F(JniNativeHostTest, RewardedVideoAnsweredByJavaRunsThePendingActionsInOrder) {
    std::vector<std::string> ran;
    ADManager& ads = ADManager::Instance();
    step();
    // Each action asks for a video; the stand-in answers every one at once.
    ads.SetAction([&] { ran.push_back("coins"); });
    ads.SetAction([&] { ran.push_back("revive"); });
    EXPECT_EQ(Calls(), "ShowVideo\nShowVideo\n");
    EXPECT_TRUE(ran.empty());  // the reply is a message: it arrives at the next frame
    step();
    EXPECT_EQ(ran, (std::vector<std::string>{"coins", "revive"}));  // the second reward: none left
    step();
    EXPECT_EQ(ran.size(), 2u);
}

TEST_F(JniNativeHostTest, ReplyFromAnotherJavaThreadArrivesAtTheNextFrame) {
    std::vector<std::string> ran;
    ADManager::Instance();
    step();
    // Waiting as SetAction leaves it, without the video SetAction would ask for.
    RewardCallBackScripts::MyRewardCallBack.push_back({[&] { ran.push_back("coins"); }, {}});
    // The reply is posted from a different thread, yet the action must not run there or during
    // this call; it waits for step() like any other message.
    NativeHost::Current().Call("RewardFromAnotherThread");
    EXPECT_TRUE(ran.empty());
    step();
    EXPECT_EQ(ran, std::vector<std::string>{"coins"});
}

TEST_F(JniNativeHostTest, ComplianceEntriesShowJavasReplies) {
    EmailManager* email = nullptr;
    PolicyManager* policy = nullptr;
    LoadScene([&](engine::World& w) {
        auto& mail = w.CreateGameObject("EmailBtn");
        mail.AddComponent<engine::Image>();
        mail.AddComponent<engine::Button>();
        email = &mail.AddComponent<EmailManager>();
        // The label is assigned before the first frame, so it is in place when the reply with the
        // address arrives.
        email->EmailNum =
            w.CreateGameObject("EmailNum", &mail.transform()).AddComponent<engine::Text>();
        auto& page = w.CreateGameObject("PolicyBtn");
        page.AddComponent<engine::Image>();
        page.AddComponent<engine::Button>();
        policy = &page.AddComponent<PolicyManager>();
    });
    // Two frames leave room for both entries to ask and for the replies, which are messages, to be
    // delivered.
    step(2);
    EXPECT_EQ(Calls(), "SetEmail|EmailBtn|setEmail|-1\nSetPolicy|PolicyBtn|setPolicy|-1\n");
    // The domain is taken from the current settings, so the expected text follows them and only
    // the part before it is fixed.
    EXPECT_EQ(email->EmailNum->text(),
              "客服邮箱：kefu2024@" + ComplianceSettings::Current().mailDomain);
    EXPECT_TRUE(email->gameObject().activeSelf());
    EXPECT_FALSE(policy->gameObject().activeSelf());  // "-1": the policy entry is hidden
}

// A method is matched by name and argument count together, so ShowYS with one string is refused
// although the plain ShowYS exists. A failed JNI lookup leaves a Java exception pending, and most
// JNI calls are not allowed until it is cleared, hence the check after each refusal. The empty
// record shows that nothing ran in Java.
TEST_F(JniNativeHostTest, MethodTheActivityLacksIsLoggedAndStopsTheCaller) {
    // Zhuxiao: the stand-in lacks it on purpose; the others have the wrong argument lists.
    nba::testing::ExpectRefused(
        {{"Zhuxiao", 0}, {"NoSuchMethod", 0}, {"ShowYS", 1}, {"SetEmail", 0}},
        [&](const auto& c) { EXPECT_FALSE(env->ExceptionCheck()) << c.method; });
    EXPECT_EQ(Calls(), "");
}

TEST_F(JniNativeHostTest, JavaExceptionIsLoggedAndClearedAndLaterCallsWork) {
    EXPECT_NO_THROW(NativeHost::Current().Call("ShowPause"));
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_TRUE(logged(LogType::Error,
                       "Native method 'ShowPause' of the Java activity threw: "
                       "java.lang.IllegalStateException: pause page is broken"));
    NativeHost::Current().Call("ShowYS");
    EXPECT_EQ(Calls(), "ShowPause\nShowYS\n");
}

TEST_F(JniNativeHostTest, EntryPointDropsAMessageWithoutObjectOrMethod) {
    JavaRuntime& java = JavaRuntime::Get();
    // Name and signature come from the host's own constants, so the lookup follows them if the
    // entry point is renamed.
    jmethodID send = env->GetStaticMethodID(java.standIn, JniNativeHost::kEntryPointName,
                                            JniNativeHost::kEntryPointSignature);
    jstring method = env->NewStringUTF("RewardCallBack");
    // The first null is the object name and the last is the message text; only the method is
    // given. The call goes through Java, the way a real reply would, and must end in a log entry
    // with no exception pending.
    env->CallStaticVoidMethod(java.standIn, send, nullptr, method, nullptr);
    env->DeleteLocalRef(method);
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_TRUE(logged(LogType::Error, "Native message from Java dropped"));
}

}  // namespace
