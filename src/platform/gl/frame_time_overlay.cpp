#include "platform/gl/frame_time_overlay.h"

#include <imgui.h>

#include <algorithm>
#include <numeric>

namespace engine {

namespace {

constexpr float kTopMargin = 0.12f;  // of the screen's height

}  // namespace

// Above the game's own overlays, so it is never hidden behind a panel.
FrameTimeOverlay::FrameTimeOverlay() : OverlayPass(1000) {
    set_enabled(false);
}

void FrameTimeOverlay::AddFrame(float seconds) {
    ms_[next_] = std::max(0.0f, seconds) * 1000.0f;
    next_ = (next_ + 1) % kFrames;
    count_ = std::min(count_ + 1, kFrames);
}

float FrameTimeOverlay::lastMs() const {
    // Adding kFrames first avoids unsigned wrap-around: with next_ at 0 this reads slot 119.
    return count_ == 0 ? 0.0f : ms_[(next_ + kFrames - 1) % kFrames];
}

float FrameTimeOverlay::fps() const {
    // Unfilled slots add zero, so the whole ring can be summed early on: 2 frames of 10 ms give
    // 1000 * 2 / 20 = 100.
    const float total = std::accumulate(ms_.begin(), ms_.end(), 0.0f);
    return total > 0.0f ? 1000.0f * float(count_) / total : 0.0f;
}

void FrameTimeOverlay::Draw() {
    // Top centre, below the clock's row: the top corners hold the game's prompts and buttons.
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos(ImVec2(display.x * 0.5f, display.y * kTopMargin), ImGuiCond_Always,
                            ImVec2(0.5f, 0.0f));
    ImGui::SetNextWindowBgAlpha(0.6f);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoInputs |
                                   ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
    if (ImGui::Begin("##frame-time", nullptr, flags)) {
        ImGui::Text("%.2f ms  %.0f fps", lastMs(), fps());
        // Oldest first: the ring starts at the next slot to be written.
        std::array<float, kFrames> ordered{};
        for (size_t i = 0; i < kFrames; ++i) ordered[i] = ms_[(next_ + i) % kFrames];
        const float top = std::max(33.4f, *std::max_element(ordered.begin(), ordered.end()));
        ImGui::PlotLines("##frames", ordered.data(), int(kFrames), 0, nullptr, 0.0f, top,
                         ImVec2(240.0f, 48.0f));
    }
    ImGui::End();
}

}  // namespace engine
