#pragma once
// The F3 overlay: the last frame's time, the frame rate over the recent frames and a short graph
// of them, in a small corner window. The host feeds it each frame's real (unscaled) time.
#include <array>
#include <cstddef>

#include "platform/render/overlay_pass.h"

namespace engine {

class FrameTimeOverlay : public OverlayPass {
public:
    static constexpr size_t kFrames = 120;  // two seconds at 60 frames a second

    FrameTimeOverlay();

    void AddFrame(float seconds);
    // Milliseconds of the last frame, and frames a second over the recorded frames.
    float lastMs() const;
    float fps() const;

    void Draw() override;

private:
    std::array<float, kFrames> ms_{};
    size_t next_ = 0;
    size_t count_ = 0;
};

}  // namespace engine
