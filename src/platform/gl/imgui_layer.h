#pragma once
// The Dear ImGui context of the window: ImGui's SDL2 backend for input, our own GL renderer
// (ImGuiGlRenderer, desktop GL and ES alike) for drawing. The windowed host feeds it events and
// opens and closes its frame around the overlay passes; nothing else creates an ImGui context.
// The Chinese-capable font is loaded when available.
#include <memory>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace engine {

class ImGuiGlRenderer;

class ImGuiLayer {
public:
    ImGuiLayer();
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    // `glslVersion` as the GL backend uses it; `contentScale` scales fonts for high-DPI screens.
    bool Init(SDL_Window* window, void* glContext, const std::string& glslVersion,
              float contentScale);
    void Shutdown();
    bool active() const { return active_; }

    void ProcessEvent(const SDL_Event& event);
    // Opens a frame, runs every overlay pass, then draws the result onto the window.
    void DrawOverlays();

    // Whether ImGui's own windows want the pointer or the keyboard this frame.
    bool wantsMouse() const;
    bool wantsKeyboard() const;

    // The font file used when present (the system's Chinese font).
    static constexpr const char* kFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

private:
    bool active_ = false;
    std::unique_ptr<ImGuiGlRenderer> renderer_;
};

}  // namespace engine
