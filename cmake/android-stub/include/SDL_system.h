// STUB (phone preset only): SDL's <SDL_system.h> plus the Android calls it declares only when
// built for Android, as SDL declares them.
#include_next <SDL_system.h>

#ifndef NBA_ANDROID_STUB_SDL_SYSTEM_H
#define NBA_ANDROID_STUB_SDL_SYSTEM_H

#ifdef __cplusplus
extern "C" {
#endif

extern DECLSPEC void* SDLCALL SDL_AndroidGetJNIEnv(void);
extern DECLSPEC void* SDLCALL SDL_AndroidGetActivity(void);
extern DECLSPEC const char* SDLCALL SDL_AndroidGetInternalStoragePath(void);

#ifdef __cplusplus
}
#endif

#endif
