#pragma once
// The host of the phone build, run from SDL's Android main (SDL_main, on the thread SDL's Java
// activity starts for it). It takes the activity SDL created and answers the game's native calls
// through it (JniNativeHost; the activity's static native SendMessage is bound to the entry
// point), keeps the game's data in the app's internal storage, writes the log to logcat, and runs
// the world in SDL's full-screen window with an OpenGL ES 3 context and touches as the only
// input.
#include <filesystem>
#include <memory>

#include "platform/core/world.h"
#include "platform/host/headless_host.h"
#include "platform/host/window_host.h"
#include "platform/jni/jni_native_host.h"

namespace engine {

class AndroidHost {
public:
    AndroidHost();
    ~AndroidHost();
    AndroidHost(const AndroidHost&) = delete;
    AndroidHost& operator=(const AndroidHost&) = delete;

    // Reads the activity, its virtual machine and the internal storage path from SDL, installs
    // the JNI host as the native host and binds the entry point on the activity's class. False
    // (logged) when the program was not started by SDL's activity or has no storage.
    bool Attach();

    // Valid once attached: where the game keeps its settings and profile.
    const std::filesystem::path& dataFolder() const { return dataFolder_; }
    NativeHost& nativeHost() const { return *native_; }

    // Opens the phone's window on `world`: the whole screen in landscape, OpenGL ES 3, touch
    // only. False (logged) when no window or context can be had: a phone has no headless game.
    bool Open(World& world);
    // Runs frames until the activity ends (SDL's quit), then closes the window: call it before
    // the world goes.
    RunSummary Run();

private:
    std::filesystem::path dataFolder_;
    std::unique_ptr<JniNativeHost> native_;
    std::unique_ptr<WindowHost> window_;
    int logListener_ = -1;
};

}  // namespace engine
