/*
 * Draws the cue as a filled disc with a triangular point towards its direction, both in one colour
 * and sized by the smaller side of the layout's rectangle. The two polygons are built one after
 * the other in the same point buffer.
 */
#include "hud/voice_cue_mark.h"

#include <algorithm>
#include <cmath>

#include "platform/math/mathf.h"
#include "platform/ui/ui_painter.h"

namespace Velmora::Brackfield::Interface {

namespace {
constexpr int kDiscSides = 24;
constexpr float kDiscShare = 0.74f;  // of the half size: the rest is the point's room
constexpr float kPointWidth = 0.5f;  // radians either side of the direction
}  // namespace

void VoiceCueMark::Draw(engine::UiPainter& painter, const engine::RectLayout& layout,
                        float alpha) const {
    const engine::Rect& r = layout.local;
    const engine::Vector2 c = r.center();
    const float half = 0.5f * std::min(r.width, r.height);
    const float radius = half * kDiscShare;
    const engine::Color color = DrawColor(alpha);

    points_.clear();
    points_.push_back(c);
    // The bound is inclusive: 24 sides take 25 rim points, the last falling on the first to close
    // the circle.
    for (int i = 0; i <= kDiscSides; ++i) {
        const float a = 2.0f * engine::Mathf::PI * float(i) / float(kDiscSides);
        points_.push_back(c + radius * engine::Vector2(std::cos(a), std::sin(a)));
    }
    painter.FillPolygon(layout, points_, r, nullptr, color);

    const float aim = std::atan2(direction.y, direction.x);
    points_.clear();
    points_.push_back(c + half * engine::Vector2(std::cos(aim), std::sin(aim)));
    // The base corners sit just inside the rim, so the triangle overlaps the disc without a gap.
    // With a half size of 50 the radius is 37, the corners lie about 34 from the centre and the
    // tip at 50.
    for (const float side : {aim - kPointWidth, aim + kPointWidth})
        points_.push_back(c + radius * 0.92f * engine::Vector2(std::cos(side), std::sin(side)));
    painter.FillPolygon(layout, points_, r, nullptr, color);
}

}  // namespace Velmora::Brackfield::Interface
