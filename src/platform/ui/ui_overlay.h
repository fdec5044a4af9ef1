#pragma once
// Draws the world's canvases in the windowed host's ImGui frame, behind ImGui's own windows.
#include "platform/render/overlay_pass.h"
#include "platform/ui/ui_font_atlas.h"

namespace engine {

class EventSystem;

class UiOverlay final : public OverlayPass {
public:
    // Before other overlays (the developer overlay draws over the game's interface).
    static constexpr int kOrder = -100;
    explicit UiOverlay(EventSystem& events);
    void Draw() override;
    UiFontAtlas& fonts() { return fonts_; }

private:
    EventSystem& events_;
    UiFontAtlas fonts_;
};

}  // namespace engine
