#pragma once
// The native host of phone builds: each call runs the hosting activity's public void method of
// that name over JNI, with no argument or with string arguments, on the calling thread. The
// activity answers through the native entry point SendMessage(objectName, method, argument),
// which posts an engine message to the current world, as every host's replies arrive.
//
// A method the activity lacks stops the calling operation (NativeMethodNotFound, as with the
// other hosts); a Java exception thrown by a method is logged and cleared, and the game goes on.
#include <jni.h>

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/native/native_host.h"

namespace engine {

class JniNativeHost final : public NativeHost {
public:
    // The Java signature of the native entry point.
    static constexpr const char* kEntryPointName = "SendMessage";
    static constexpr const char* kEntryPointSignature =
        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

    // `activity` may be a local reference; the host keeps a global one of its own.
    JniNativeHost(JavaVM& vm, jobject activity);
    ~JniNativeHost() override;
    JniNativeHost(const JniNativeHost&) = delete;
    JniNativeHost& operator=(const JniNativeHost&) = delete;

    // Whether the activity has a public void method `method` taking `argumentCount` strings.
    bool Provides(std::string_view method, size_t argumentCount) const override;
    std::string_view hostName() const override { return "the Java activity"; }

    // Binds the static native method SendMessage(String, String, String) of `bridgeClass` to
    // the entry point. False (logged) when the class declares no such native method.
    static bool RegisterEntryPoint(JNIEnv& env, jclass bridgeClass);

protected:
    void Handle(const std::string& method, const std::vector<std::string>& arguments) override;

private:
    JNIEnv* Env() const;
    jmethodID FindMethod(std::string_view method, size_t argumentCount) const;

    JavaVM& vm_;
    jobject activity_ = nullptr;
    jclass activityClass_ = nullptr;
    // Looked up once per name and argument count; nullptr: the activity lacks it.
    mutable std::map<std::pair<std::string, size_t>, jmethodID, std::less<>> methods_;
};

// Text of a Java string (nullptr gives an empty one).
std::string JavaStringText(JNIEnv& env, jstring text);

}  // namespace engine
