#pragma once
// The F3 overlay: the last frame's time, the frame rate over the recent frames and a short graph
// of them, in a small window at the top centre, below the game's top row. The host feeds it each
// frame's real time, measured between frames (not the game's step, which --dt may fix).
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
