// STUB definitions (phone preset only) of the Android calls the host makes. On a phone SDL's
// Android library and the NDK's liblog define them; here they report "none", so the host's own
// checks are what runs: no activity means no game.
#include <android/log.h>

#include <SDL_system.h>

#include <cstdio>

extern "C" {

void* SDL_AndroidGetJNIEnv(void) {
    return nullptr;
}

void* SDL_AndroidGetActivity(void) {
    return nullptr;
}

const char* SDL_AndroidGetInternalStoragePath(void) {
    return nullptr;
}

int __android_log_write(int prio, const char* tag, const char* text) {
    return std::fprintf(stderr, "%d %s: %s\n", prio, tag ? tag : "", text ? text : "");
}

}  // extern "C"
