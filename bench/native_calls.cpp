// The cost of one native call as the game makes it (NativeHost::Current().Call), through the
// JNI host into a real Java virtual machine against the recording host of the tests: the price
// of crossing into Java on a phone. The JNI cases skip, saying why, without a JDK.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/native/recording_native_host.h"

#ifdef NBA_BENCH_JNI_CLASSES
#include "platform/jni/jni_native_host.h"
#include "support/java_runtime.h"
#endif

namespace {

using engine::NativeHost;

// The calls measured: the interstitial (no argument) and a compliance query (three strings).
void Call(int arguments) {
    if (arguments == 0)
        NativeHost::Current().Call("ShowYS");
    else
        NativeHost::Current().Call("SetEmail", "EmailBtn", "setEmail", "-1");
}

void BM_NativeCallRecordingHost(benchmark::State& state) {
    engine::RecordingNativeHost host;
    NativeHost::Use(&host);
    const int arguments = int(state.range(0));
    for (auto _ : state) {
        Call(arguments);
        // Its record would grow without end; emptied now and then (a vector's clear).
        if (host.calls().size() >= 4096) host.ClearCalls();
    }
    NativeHost::Use(nullptr);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NativeCallRecordingHost)->Arg(0)->Arg(3)->ArgName("strings");

void BM_NativeCallJniHost(benchmark::State& state) {
#ifdef NBA_BENCH_JNI_CLASSES
    auto& java = nba::testing::JavaRuntime::Get(NBA_BENCH_JNI_CLASSES);
    static jclass activityClass = java.LoadClass("BenchActivity");
    if (!activityClass) {
        state.SkipWithError(("no Java runtime: " + java.failure).c_str());
        return;
    }
    JNIEnv& env = *java.env;
    jobject activity =
        env.NewObject(activityClass, env.GetMethodID(activityClass, "<init>", "()V"));
    auto host = std::make_unique<engine::JniNativeHost>(*java.vm, activity);
    NativeHost::Use(host.get());
    const int arguments = int(state.range(0));
    for (auto _ : state) Call(arguments);
    NativeHost::Use(nullptr);
    // The Java side saw every call: the loop was not optimised away or refused.
    const jlong seen = env.CallLongMethod(activity, env.GetMethodID(activityClass, "Calls", "()J"));
    if (seen != jlong(state.iterations())) state.SkipWithError("the activity missed calls");
    host.reset();
    env.DeleteLocalRef(activity);
    state.SetItemsProcessed(state.iterations());
#else
    state.SkipWithError(
        "no Java runtime: built without a JDK (javac, jni.h, libjvm); scripts/setup installs "
        "default-jdk-headless");
#endif
}
BENCHMARK(BM_NativeCallJniHost)->Arg(0)->Arg(3)->ArgName("strings");

}  // namespace
