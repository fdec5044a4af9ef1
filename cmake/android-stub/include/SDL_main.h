// STUB (phone preset only): <SDL_main.h> as on Android, where SDL's Java activity starts the
// program by calling SDL_main from libmain.so, so main is renamed to it.
#define SDL_MAIN_NEEDED
#include_next <SDL_main.h>
