#pragma once
// An image: a sprite (or a plain rectangle of its colour without one), optionally filled only
// in part: horizontally, vertically or radially through 360 degrees, from a chosen origin.
#include <memory>
#include <vector>

#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right,
    // 2 top, 3 left.
    enum Origin { kOriginLeft = 0, kOriginRight = 1, kOriginBottom = 0, kOriginTop = 1 };

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void set_sprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    Type type() const { return type_; }
    void set_type(Type type) { type_ = type; }
    FillMethod fillMethod() const { return fillMethod_; }
    void set_fillMethod(FillMethod fillMethod) { fillMethod_ = fillMethod; }
    int fillOrigin() const { return fillOrigin_; }
    void set_fillOrigin(int fillOrigin) { fillOrigin_ = fillOrigin; }
    bool fillClockwise() const { return fillClockwise_; }
    void set_fillClockwise(bool fillClockwise) { fillClockwise_ = fillClockwise; }
    bool preserveAspect() const { return preserveAspect_; }
    void set_preserveAspect(bool preserveAspect) { preserveAspect_ = preserveAspect; }

    float fillAmount() const { return fillAmount_; }
    // Clamped to [0, 1]; not a number reads 0.
    void set_fillAmount(float amount);

    // The drawn part of `rect` as a polygon, drawn as a fan from its first point (the centre
    // for a radial fill). Empty when nothing shows.
    std::vector<Vector2> FillShape(const Rect& rect) const;
    // The rectangle the sprite occupies inside `rect` (narrower with preserveAspect).
    Rect DrawRect(const Rect& rect) const;

    void Draw(UiPainter& painter, const RectLayout& layout, float alpha) const override;

private:
    std::shared_ptr<Sprite> sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;

    float fillAmount_ = 1.0f;
};

}  // namespace engine
