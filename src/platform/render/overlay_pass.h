#pragma once
// Screen overlays drawn with Dear ImGui on top of the finished frame: the user interface, the
// developer overlay. A pass registers itself while it exists. The windowed host calls
// DrawAll between ImGui::NewFrame and ImGui::Render, after every camera has rendered; headless,
// overlays are not drawn.
#include <vector>

namespace engine {

class OverlayPass {
public:
    // Lower `order` draws first (further back).
    explicit OverlayPass(int order = 0);
    virtual ~OverlayPass();
    OverlayPass(const OverlayPass&) = delete;
    OverlayPass& operator=(const OverlayPass&) = delete;

    // Draws with ImGui; the ImGui context is current and a frame is open.
    virtual void Draw() = 0;

    int order() const { return order_; }
    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled) { enabled_ = enabled; }

    // Every registered pass, in drawing order.
    static std::vector<OverlayPass*> Passes();
    // Runs Draw of every enabled pass in order; an exception is logged and the next pass runs.
    static void DrawAll();

private:
    int order_;
    bool enabled_ = true;
};

}  // namespace engine
