#pragma once
// A sprite: part of a texture (a rectangle in pixels) with a pivot, drawn by sprite renderers
// in the world and by user-interface images.
#include <memory>
#include <string>

#include "platform/math/rect.h"
#include "platform/render/texture_2d.h"

namespace engine {

class Sprite {
public:
    // `rect` in texture pixels (origin bottom-left); `pivot` normalised within the rect
    // (0.5, 0.5 is the centre); `pixelsPerUnit` sets the world size. A rect outside the texture
    // is clipped to it with a logged warning; a missing texture is logged and gives white.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f);
    // The whole texture, pivot in the centre.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture);

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    const Vector2& pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }

    // The rect in normalised texture coordinates (0..1).
    Rect uvRect() const;
    // Size in world units.
    Vector2 size() const { return rect_.size() / pixelsPerUnit_; }

private:
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100.0f;
    std::string name_;
};

}  // namespace engine
