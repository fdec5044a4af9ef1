#include "platform/android/android_host.h"

#include <SDL_error.h>
#include <SDL_system.h>
#include <android/log.h>
#include <jni.h>

#include <fmt/format.h>

#include "platform/core/application.h"
#include "platform/core/log.h"

namespace engine {

namespace {

constexpr const char* kLogTag = "NextbotArena";

int LogcatPriority(LogType type) {
    switch (type) {
        case LogType::Message:
            return ANDROID_LOG_INFO;
        case LogType::Warning:
            return ANDROID_LOG_WARN;
        default:
            return ANDROID_LOG_ERROR;
    }
}

}  // namespace

AndroidHost::AndroidHost() {
    // A phone's stdout goes nowhere: the log goes to logcat instead.
    logListener_ = Log::AddListener([](const LogEntry& entry) {
        __android_log_write(LogcatPriority(entry.type), kLogTag, entry.text.c_str());
    });
    Log::SetConsoleEnabled(false);
}

AndroidHost::~AndroidHost() {
    window_.reset();
    if (native_ && NativeHost::Installed() == native_.get()) NativeHost::Use(nullptr);
    native_.reset();
    Log::SetConsoleEnabled(true);
    Log::RemoveListener(logListener_);
}

bool AndroidHost::Attach() {
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
    if (!env || !activity) {
        Debug::LogError(
            "Android: no Java activity (the program was not started by SDL's activity); "
            "nothing to run.");
        return false;
    }
    JavaVM* vm = nullptr;
    if (env->GetJavaVM(&vm) != JNI_OK || !vm) {
        env->DeleteLocalRef(activity);
        Debug::LogError("Android: the activity's Java virtual machine cannot be reached.");
        return false;
    }
    // The activity's class declares the static native SendMessage the Java side answers by.
    jclass activityClass = env->GetObjectClass(activity);
    const bool bound = JniNativeHost::RegisterEntryPoint(*env, activityClass);
    env->DeleteLocalRef(activityClass);
    native_ = std::make_unique<JniNativeHost>(*vm, activity);  // keeps a global reference
    env->DeleteLocalRef(activity);
    if (!bound) return false;  // logged: no reward or compliance reply could ever arrive

    const char* storage = SDL_AndroidGetInternalStoragePath();
    if (!storage || !*storage) {
        Debug::LogErrorf("Android: no internal storage path ({}); nothing can be saved.",
                         SDL_GetError());
        return false;
    }
    dataFolder_ = storage;
    NativeHost::Use(native_.get());
    Debug::Logf("Android: activity attached, data in '{}'.", dataFolder_.string());
    return true;
}

bool AndroidHost::Open(World& world) {
    // A phone has only its screen: keys and a mouse (a plugged-in one) are not the game's, and
    // the on-screen controls, the look pad and the menus take the touches.
    Application::set_touchOnly(true);
    window_ = std::make_unique<WindowHost>(world);
    WindowOptions options;
    // SDL's activity fills the screen; the size asked for is only a hint there.
    options.fullscreen = true;
    options.resizable = false;
    options.dataFolder = dataFolder_;
    options.glProfile = GlProfile::Es3;  // phones have GLES, not desktop GL
    if (!window_->Open(options)) {
        Debug::LogError("Android: no window with an OpenGL ES 3 context could be opened.");
        window_.reset();
        return false;
    }
    Application::SetPlatform("android");
    return true;
}

RunSummary AndroidHost::Run() {
    if (!window_) return {};
    // Real time, paced by the display (vsync).
    const RunSummary summary = window_->Run(HostOptions{});
    // Closed while its world still lives: the GL objects go with the world's renderer.
    window_.reset();
    return summary;
}

}  // namespace engine
