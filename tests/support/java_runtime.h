#pragma once
// A real Java virtual machine for the JNI host's tests and benchmark, made with the invocation
// API on first use. One per process: a JVM cannot be made twice. Link the JDK's libjvm.
#include <jni.h>

#include <string>
#include <vector>

namespace nba::testing {

class JavaRuntime {
public:
    // The machine, made on the first call with `classPath` (later calls get the same one).
    static JavaRuntime& Get(const std::string& classPath) {
        static JavaRuntime runtime(classPath);
        return runtime;
    }

    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;  // of the thread that made it
    std::string failure;    // why there is none (empty when there is)

    // A global reference to the class `name` of the class path; null (with `failure` set) when
    // it cannot be loaded.
    jclass LoadClass(const char* name) {
        if (!env) return nullptr;
        jclass local = env->FindClass(name);
        if (!local) {
            env->ExceptionClear();
            failure = std::string("class ") + name + " not found in the class path";
            return nullptr;
        }
        auto global = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
        return global;
    }

private:
    explicit JavaRuntime(const std::string& classPath) {
        std::string option = "-Djava.class.path=" + classPath;
        // -Xrs: the VM leaves the process's signal handlers (the test runner's) alone.
        std::vector<JavaVMOption> options = {{option.data(), nullptr},
                                             {const_cast<char*>("-Xrs"), nullptr},
                                             {const_cast<char*>("-Xmx64m"), nullptr},
                                             {const_cast<char*>("-XX:+UseSerialGC"), nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_6;
        args.nOptions = jint(options.size());
        args.options = options.data();
        args.ignoreUnrecognized = JNI_FALSE;
        void* envOut = nullptr;
        if (JNI_CreateJavaVM(&vm, &envOut, &args) != JNI_OK) {
            failure = "the Java virtual machine could not be created";
            vm = nullptr;
            return;
        }
        env = static_cast<JNIEnv*>(envOut);
    }
};

}  // namespace nba::testing
