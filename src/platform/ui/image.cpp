/*
 * Works out which part of a rectangle an image covers and hands it to the painter as a polygon.
 * Draw calls FillShape, which first fits the sprite through DrawRect and then cuts the result by
 * the fill settings; an empty shape draws nothing.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/ui_painter.h"

namespace engine {

void Image::set_fillAmount(float amount) {
    // NaN is tested first because clamp would let it through: its comparisons are all false.
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

Rect Image::DrawRect(const Rect& r) const {
    if (!preserveAspect_ || !sprite_ || sprite_->rect().height <= 0.0f || r.height <= 0.0f)
        return r;
    const float aspect = sprite_->rect().width / sprite_->rect().height;
    // A 200 x 100 sprite has aspect 2; in a 300 x 100 rectangle (ratio 3) it becomes 200 wide with
    // 50 free on each side.
    if (r.width / r.height > aspect) {
        const float w = r.height * aspect;
        return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
    }
    const float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

namespace {

// Where a ray from the centre at `angle` (degrees, counter-clockwise from +x) leaves the rect.
Vector2 BorderPoint(const Rect& r, float angle) {
    const Vector2 c = r.center();
    const Vector2 d(std::cos(angle * Mathf::Deg2Rad), std::sin(angle * Mathf::Deg2Rad));
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    // The smaller distance is the side the ray meets first. A direction almost along an axis never
    // meets the sides parallel to it, hence infinity instead of a division by nearly zero.
    const float tx = std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : Mathf::Infinity;
    const float ty = std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : Mathf::Infinity;
    return c + d * std::min(tx, ty);
}

}  // namespace

std::vector<Vector2> Image::FillShape(const Rect& rect) const {
    const Rect r = DrawRect(rect);
    const float f = type_ == Type::Filled ? fillAmount_ : 1.0f;
    if (f <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) return {};
    // A full radial fill is just the rectangle, so it takes this path too.
    if (type_ != Type::Filled || f >= 1.0f || fillMethod_ != FillMethod::Radial360) {
        Rect part = r;
        if (type_ == Type::Filled && fillMethod_ == FillMethod::Horizontal) {
            part.width = r.width * f;
            if (fillOrigin_ == kOriginRight) part.x = r.xMax() - part.width;
        } else if (type_ == Type::Filled && fillMethod_ == FillMethod::Vertical) {
            part.height = r.height * f;
            if (fillOrigin_ == kOriginTop) part.y = r.yMax() - part.height;
        }
        return {part.min(), {part.xMax(), part.y}, part.max(), {part.x, part.yMax()}};
    }
    // Radial: sweep from the origin edge's middle, keeping the rect's corners so its edges stay
    // straight.
    static constexpr float kStartAngle[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    const float start = kStartAngle[std::clamp(fillOrigin_, 0, 3)];
    // Clockwise is negative. From the bottom (-90) a clockwise fill of 0.25 sweeps -90 to -180; on
    // a square the outline is centre, bottom middle, bottom-left corner (-135), left middle.
    const float sweep = f * 360.0f * (fillClockwise_ ? -1.0f : 1.0f);
    const float cornerAngle = std::atan2(r.height, r.width) * Mathf::Rad2Deg;
    const float corners[4] = {cornerAngle, 180.0f - cornerAngle, 180.0f + cornerAngle,
                              360.0f - cornerAngle};
    std::vector<float> angles{start};
    for (int turn = -1; turn <= 1; ++turn) {
        for (float c : corners) {
            const float a = c + 360.0f * float(turn);
            const float rel = (a - start) * (sweep < 0.0f ? -1.0f : 1.0f);
            // Strict bounds leave out a corner lying on the start or end angle, as those two are
            // added separately.
            if (rel > 0.0f && rel < std::fabs(sweep)) angles.push_back(a);
        }
    }
    angles.push_back(start + sweep);
    // Puts the points in sweep order, which the fan from the centre relies on.
    std::sort(angles.begin(), angles.end());
    if (sweep < 0.0f) std::reverse(angles.begin(), angles.end());
    std::vector<Vector2> out{r.center()};
    for (float a : angles) out.push_back(BorderPoint(r, a));
    return out;
}

void Image::Draw(UiPainter& painter, const RectLayout& layout, float alpha) const {
    const auto shape = FillShape(layout.local);
    if (shape.empty()) return;
    painter.FillPolygon(layout, shape, DrawRect(layout.local), sprite_.get(), DrawColor(alpha));
}

}  // namespace engine
