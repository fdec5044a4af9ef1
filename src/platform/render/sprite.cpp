/*
 * Builds sprites from a texture and a pixel rectangle, replacing unusable input with defaults
 * after logging it, so that creation still yields a sprite. The short overload measures the whole
 * texture and passes it on to the full one.
 */
#include "platform/render/sprite.h"

#include <algorithm>

#include "platform/core/log.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    if (!texture) {
        Debug::LogError("Sprite.Create: no texture given; using a white one.");
        texture = Texture2D::whiteTexture();
        // The caller's rect was meant for the missing texture, so it is replaced too.
        rect = Rect(0, 0, 1, 1);
    }
    const Rect full(0, 0, float(texture->width()), float(texture->height()));
    // Edges are clamped rather than the size: in a texture 100 wide, x 80 with width 50 gives
    // edges 80 and 100, so width 20. A rect starting at 120 ends with width 0. The pivot then
    // applies to the clipped rect.
    const float x0 = std::clamp(rect.xMin(), 0.0f, full.width),
                y0 = std::clamp(rect.yMin(), 0.0f, full.height);
    const float x1 = std::clamp(rect.xMax(), 0.0f, full.width),
                y1 = std::clamp(rect.yMax(), 0.0f, full.height);
    const Rect clipped(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    if (!(clipped == rect)) {
        Debug::LogWarningf(
            "Sprite.Create: rect ({}, {}, {}, {}) lies outside the {} x {} texture; clipped.",
            rect.x, rect.y, rect.width, rect.height, texture->width(), texture->height());
    }
    // size() divides by this value, so zero must not get through.
    if (pixelsPerUnit <= 0.0f) {
        Debug::LogErrorf("Sprite.Create: pixelsPerUnit must be positive, got {}; using 100.",
                         pixelsPerUnit);
        pixelsPerUnit = 100.0f;
    }
    // The name has to be read before the texture pointer is moved away.
    s->name_ = texture->name();
    s->texture_ = std::move(texture);
    s->rect_ = clipped;
    s->pivot_ = pivot;
    s->pixelsPerUnit_ = pixelsPerUnit;
    return s;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture) {
    const Rect full =
        texture ? Rect(0, 0, float(texture->width()), float(texture->height())) : Rect(0, 0, 1, 1);
    return Create(std::move(texture), full);
}

// For a texture 128 wide, x 64 and width 32 become 0.5 and 0.25.
Rect Sprite::uvRect() const {
    const float w = float(texture_->width()), h = float(texture_->height());
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

}  // namespace engine
