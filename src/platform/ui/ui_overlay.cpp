/*
 * Each frame, draws the active graphics in the event system's element order, each with its layout
 * and group alpha, through one painter.
 */
#include "platform/ui/ui_overlay.h"

#include <imgui.h>

#include "platform/core/screen.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_painter.h"

namespace engine {

UiOverlay::UiOverlay(EventSystem& events) : OverlayPass(kOrder), events_(events) {}

void UiOverlay::Draw() {
    if (!ImGui::GetCurrentContext()) return;
    // Must come before drawing: a rebuild replaces the font and texture that the draw commands
    // use.
    fonts_.Prepare();
    const ImGuiIO& io = ImGui::GetIO();
    UiPainter painter(*ImGui::GetBackgroundDrawList(), fonts_,
                      Vector2(float(Screen::width()), float(Screen::height())),
                      Vector2(io.DisplaySize.x, io.DisplaySize.y));
    for (const EventSystem::Element& e : events_.elements())
        if (e.graphic->isActiveAndEnabled()) e.graphic->Draw(painter, e.layout, e.groups.alpha);
}

}  // namespace engine
