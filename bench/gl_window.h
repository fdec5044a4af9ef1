#pragma once
// A 1280 x 720 window with a GL 3.3 core context and no vsync, for the benchmarks that draw.
// Leaves `context` null when no display or context is available.
#include <SDL.h>

namespace nba::bench {

struct GlWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    explicit GlWindow(const char* title) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        window = SDL_CreateWindow(title, 0, 0, 1280, 720, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
        if (window) context = SDL_GL_CreateContext(window);
        if (context) SDL_GL_SetSwapInterval(0);
    }
    ~GlWindow() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;
};

}  // namespace nba::bench
