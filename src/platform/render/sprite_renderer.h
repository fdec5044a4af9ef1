#pragma once
// Draws a sprite as a flat picture: fixed in its object's frame, turned to face the camera
// (billboard), or turned about the world vertical only (upright, like a cut-out standing on
// the ground). The picture faces the object's -z axis, towards a camera looking along +z.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/mesh.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"

namespace engine {

// Quads of several sprites in world space, gathered before they become one mesh.
struct SpriteQuads {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<uint32_t> triangles;
    void Clear();
};

enum class SpriteAlignment { Local, View, Upright };

class SpriteRenderer : public Renderer {
public:
    SpriteRenderer();

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void set_sprite(std::shared_ptr<Sprite> sprite);
    const Color& color() const { return color_; }
    void set_color(const Color& color) { color_ = color; }
    bool flipX() const { return flipX_; }
    void set_flipX(bool flipX) { flipX_ = flipX; }
    bool flipY() const { return flipY_; }
    void set_flipY(bool flipY) { flipY_ = flipY; }
    SpriteAlignment alignment() const { return alignment_; }
    void set_alignment(SpriteAlignment alignment) { alignment_ = alignment; }

    Bounds localBounds() const override;
    void Collect(const CameraView& view, std::vector<DrawItem>& out) override;
    void HashDrawState(DrawStateHash& hash) const override;
    bool BatchKey(SpriteBatchKey& key) const override;
    // Adds this sprite's quad, placed for `view` in world space, to `merged` (what a batch of
    // sprites draws in one call).
    void AppendQuad(const CameraView& view, SpriteQuads& merged);

private:
    // Where the picture goes for `view`: its object's placement, turned as it is aligned.
    Matrix4x4 ModelFor(const CameraView& view) const;
    void RefreshQuad();
    Color color_ = Color::white();
    bool flipX_ = false;
    bool flipY_ = false;
    SpriteAlignment alignment_ = SpriteAlignment::View;

    void RebuildQuad();
    std::shared_ptr<Sprite> sprite_;
    Mesh quad_;
    Color builtColor_;
    bool builtFlipX_ = false, builtFlipY_ = false;
};

}  // namespace engine
