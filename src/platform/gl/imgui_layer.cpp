/*
 * Runs one ImGui context for a window: events go in through the SDL2 backend, and once a frame the
 * overlay passes are built into draw data that the GL renderer draws. Init sets active_ only after
 * each step has worked. The event, draw and query methods test that flag, so a layer that failed
 * to start takes no input and draws nothing.
 */
#include "platform/gl/imgui_layer.h"

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <filesystem>

#include "platform/core/log.h"
#include "platform/gl/imgui_gl_renderer.h"
#include "platform/render/overlay_pass.h"

namespace engine {

ImGuiLayer::ImGuiLayer() = default;

ImGuiLayer::~ImGuiLayer() {
    Shutdown();
}

bool ImGuiLayer::Init(SDL_Window* window, void* glContext, const std::string& glslVersion,
                      float contentScale) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini next to the game
    ImGui::StyleColorsDark();
    ImGui::GetStyle().ScaleAllSizes(contentScale);

    std::error_code ec;
    if (std::filesystem::exists(kFontFile, ec)) {
        ImFontConfig config;
        config.OversampleH = 1;
        // Fonts go into the atlas before renderer_->Init, which uploads the atlas as it then
        // stands. The size follows the screen: a contentScale of 2 gives 36 pixels instead of 18.
        io.Fonts->AddFontFromFileTTF(kFontFile, 18.0f * contentScale, &config,
                                     io.Fonts->GetGlyphRangesChineseSimplifiedCommon());
    } else {
        Debug::LogWarningf("Overlay font '{}' not found; Chinese text will not show.", kFontFile);
        io.Fonts->AddFontDefault();
    }
    if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext)) {
        Debug::LogError("ImGui: the SDL2 backend did not start; overlays are off.");
        ImGui::DestroyContext();
        return false;
    }
    renderer_ = std::make_unique<ImGuiGlRenderer>();
    if (!renderer_->Init(glslVersion)) {
        Debug::LogError("ImGui: the GL renderer did not start; overlays are off.");
        // Undoes the finished steps in reverse, because Shutdown returns early while active_ is
        // still false.
        renderer_.reset();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        return false;
    }
    active_ = true;
    return true;
}

void ImGuiLayer::Shutdown() {
    if (!active_) return;
    // The renderer and the SDL2 backend go while the ImGui context they work with still exists.
    renderer_.reset();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    active_ = false;
}

void ImGuiLayer::ProcessEvent(const SDL_Event& event) {
    if (active_) ImGui_ImplSDL2_ProcessEvent(&event);
}

void ImGuiLayer::DrawOverlays() {
    if (!active_) return;
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    OverlayPass::DrawAll();
    ImGui::Render();
    renderer_->Render(*ImGui::GetDrawData());
}

bool ImGuiLayer::wantsMouse() const {
    return active_ && ImGui::GetIO().WantCaptureMouse;
}
bool ImGuiLayer::wantsKeyboard() const {
    return active_ && ImGui::GetIO().WantCaptureKeyboard;
}

}  // namespace engine
