/*
 * Carries calls between the engine and a Java activity in both directions. Going out, Handle gets
 * the thread's JNIEnv, resolves the method through the cache in FindMethod, turns the arguments
 * into Java strings and makes the call. Coming in, RegisterEntryPoint binds a Java native method
 * to SendMessageEntry, which copies the Java strings and passes them to NativeHost::SendMessage. A
 * failed lookup or a throwing method leaves a Java exception pending, and it is cleared before
 * other JNI work goes on, since most JNI functions must not be called in that state.
 */
#include "platform/jni/jni_native_host.h"

#include <optional>

#include "platform/core/log.h"

namespace engine {

namespace {

// "()V", "(Ljava/lang/String;)V", ...: a void method taking `count` strings.
std::string StringMethodSignature(size_t count) {
    std::string signature = "(";
    for (size_t i = 0; i < count; ++i) signature += "Ljava/lang/String;";
    return signature + ")V";
}

// Clears the pending Java exception and describes it for the log.
std::string TakeException(JNIEnv& env) {
    jthrowable thrown = env.ExceptionOccurred();
    // The reference is fetched first because clearing forgets the exception, and clearing comes
    // before the lookups below, which must not run while one is pending.
    env.ExceptionClear();
    if (!thrown) return "unknown exception";
    std::string text = "unknown exception";
    jclass objectClass = env.FindClass("java/lang/Object");
    // Looking up toString on Object is enough, since the call dispatches to the override of the
    // exception's real class.
    jmethodID toString =
        objectClass ? env.GetMethodID(objectClass, "toString", "()Ljava/lang/String;") : nullptr;
    if (toString) {
        auto description = static_cast<jstring>(env.CallObjectMethod(thrown, toString));
        if (env.ExceptionCheck())
            env.ExceptionClear();
        else if (description)
            text = JavaStringText(env, description);
        if (description) env.DeleteLocalRef(description);
    } else {
        // A failed class or method lookup raises an exception of its own, which must not outlive
        // this function.
        env.ExceptionClear();
    }
    if (objectClass) env.DeleteLocalRef(objectClass);
    env.DeleteLocalRef(thrown);
    return text;
}

void JNICALL SendMessageEntry(JNIEnv* env, jclass, jstring objectName, jstring method,
                              jstring argument) {
    if (!objectName || !method) {
        Debug::LogError("Native message from Java dropped: object name and method are required.");
        return;
    }
    // A null argument stays an empty optional, so it is passed on as something other than an empty
    // string.
    std::optional<std::string> value;
    if (argument) value = JavaStringText(*env, argument);
    NativeHost::SendMessage(JavaStringText(*env, objectName), JavaStringText(*env, method),
                            std::move(value));
}

}  // namespace

std::string JavaStringText(JNIEnv& env, jstring text) {
    if (!text) return {};
    const char* chars = env.GetStringUTFChars(text, nullptr);
    if (!chars) {
        env.ExceptionClear();
        Debug::LogError("A Java string could not be read (out of memory).");
        return {};
    }
    // The length counts bytes of JNI's modified UTF-8, the encoding of chars, and not Java
    // characters: "é" counts 2. The text is copied before the buffer is released.
    std::string result(chars, size_t(env.GetStringUTFLength(text)));
    env.ReleaseStringUTFChars(text, chars);
    return result;
}

JniNativeHost::JniNativeHost(JavaVM& vm, jobject activity) : vm_(vm) {
    JNIEnv* env = Env();
    if (!env || !activity) {
        Debug::LogError("The Java activity host has no activity: every native method is absent.");
        return;
    }
    activity_ = env->NewGlobalRef(activity);
    jclass local = env->GetObjectClass(activity);
    // Local references end with the native call that made them, so a global one is kept. It also
    // keeps the class loaded, and the method ids cached in methods_ are valid only as long as that
    // holds.
    activityClass_ = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
}

JniNativeHost::~JniNativeHost() {
    if (JNIEnv* env = Env()) {
        // Both references are still null if the constructor returned early.
        if (activityClass_) env->DeleteGlobalRef(activityClass_);
        if (activity_) env->DeleteGlobalRef(activity_);
    }
}

JNIEnv* JniNativeHost::Env() const {
    void* env = nullptr;
    jint status = vm_.GetEnv(&env, JNI_VERSION_1_6);
    // A JNIEnv belongs to one thread, so it is asked for on each call and not stored. A thread the
    // VM does not know yet is attached here, and later calls on it get JNI_OK directly.
    if (status == JNI_EDETACHED) status = vm_.AttachCurrentThread(&env, nullptr);
    if (status != JNI_OK) {
        Debug::LogError("No Java environment on this thread: the native call is dropped.");
        return nullptr;
    }
    return static_cast<JNIEnv*>(env);
}

jmethodID JniNativeHost::FindMethod(std::string_view method, size_t argumentCount) const {
    auto key = std::make_pair(std::string(method), argumentCount);
    if (auto it = methods_.find(key); it != methods_.end()) return it->second;
    jmethodID id = nullptr;
    if (JNIEnv* env = Env(); env && activityClass_) {
        // The argument count is part of the key because it decides the signature: one name with no
        // string and with one string gives two different ids.
        id = env->GetMethodID(activityClass_, key.first.c_str(),
                              StringMethodSignature(argumentCount).c_str());
        // A missing method raises NoSuchMethodError in Java; here it is just "not provided".
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
            id = nullptr;
        }
    }
    methods_.emplace(std::move(key), id);
    return id;
}

bool JniNativeHost::Provides(std::string_view method, size_t argumentCount) const {
    return FindMethod(method, argumentCount) != nullptr;
}

void JniNativeHost::Handle(const std::string& method, const std::vector<std::string>& arguments) {
    JNIEnv* env = Env();
    jmethodID id = FindMethod(method, arguments.size());
    if (!env || !id) return;
    // The entries start zeroed, so after an early break the unfilled ones are null and the cleanup
    // loop skips them.
    std::vector<jvalue> values(arguments.size());
    bool complete = true;
    for (size_t i = 0; i < arguments.size(); ++i) {
        values[i].l = env->NewStringUTF(arguments[i].c_str());
        if (!values[i].l) {
            // NewStringUTF gives null with an exception pending when memory runs out. The method
            // is then not called, and the check below logs and clears that exception.
            complete = false;
            break;
        }
    }
    if (complete) env->CallVoidMethodA(activity_, id, values.data());
    if (env->ExceptionCheck()) {
        Debug::LogError(fmt::format("Native method '{}' of {} threw: {}", method, hostName(),
                                    TakeException(*env)));
    }
    // On an attached native thread local references are not freed until it detaches, so without
    // this loop they would pile up with every call.
    for (const jvalue& v : values)
        if (v.l) env->DeleteLocalRef(v.l);
}

bool JniNativeHost::RegisterEntryPoint(JNIEnv& env, jclass bridgeClass) {
    const JNINativeMethod entry{const_cast<char*>(kEntryPointName),
                                const_cast<char*>(kEntryPointSignature),
                                reinterpret_cast<void*>(&SendMessageEntry)};
    if (bridgeClass && env.RegisterNatives(bridgeClass, &entry, 1) == JNI_OK) return true;
    // A failed RegisterNatives leaves an exception pending; TakeException both clears it and
    // supplies the reason for the log.
    std::string why = bridgeClass ? TakeException(env) : "no class";
    Debug::LogError(fmt::format("The native entry point {}{} could not be bound: {}",
                                kEntryPointName, kEntryPointSignature, why));
    return false;
}

}  // namespace engine
