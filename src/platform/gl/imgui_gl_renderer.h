#pragma once
// Draws Dear ImGui's draw data with OpenGL through libepoxy, on desktop GL 3.3 core and on
// OpenGL ES 3.0 alike: the same calls, the shaders under the GL backend's version line, nothing
// that only one of the two has (no polygon mode, no base-vertex draws, no desktop loader). Owns
// the font atlas texture of ImGui's own fonts; other textures are GL names (the GL backend's
// native textures). Needs the window's context current from Init to Shutdown.
#include <string>

struct ImDrawData;

namespace engine {

class ImGuiGlRenderer {
public:
    ImGuiGlRenderer() = default;
    ~ImGuiGlRenderer();
    ImGuiGlRenderer(const ImGuiGlRenderer&) = delete;
    ImGuiGlRenderer& operator=(const ImGuiGlRenderer&) = delete;

    // Compiles the program and uploads the current ImGui context's font atlas; `versionLine`
    // is "#version 330 core" or "#version 300 es". False (logged) when the program fails.
    bool Init(const std::string& versionLine);
    void Shutdown();

    // Draws the frame's lists over what is in the framebuffer, then puts back the GL state it
    // changed, so the GL backend's next frame starts as it left off.
    void Render(const ImDrawData& data);

private:
    void BindState(const ImDrawData& data, int framebufferWidth, int framebufferHeight);
    void PointAttributes(unsigned vertexOffset);
    void UploadFonts();

    unsigned program_ = 0;
    unsigned vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    unsigned fontTexture_ = 0;
    int projLocation_ = -1, textureLocation_ = -1;
};

}  // namespace engine
