#pragma once
// The drawn part of a voice cue: a disc in the cue's colour with a point on its rim aimed at
// the heard nextbot. The nextbot's face is a child image drawn over the disc.
#include <vector>

#include "platform/math/vector.h"
#include "platform/ui/graphic.h"

namespace Velmora::Brackfield::Interface {

class VoiceCueMark : public engine::Graphic {
public:
    // Unit, in the screen's plane (+y up); the point is drawn on that side of the disc.
    engine::Vector2 direction{0.0f, -1.0f};

    void Draw(engine::UiPainter& painter, const engine::RectLayout& layout,
              float alpha) const override;

private:
    // Reused between draws.
    mutable std::vector<engine::Vector2> points_;
};

}  // namespace Velmora::Brackfield::Interface
