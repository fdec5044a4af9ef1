#pragma once
// A polyline drawn as a flat ribbon that turns to face the camera. The texture runs along the
// line (stretched once over its length, or tiled once per world unit) so that moving the
// material's texture offset scrolls it along the line.
#include <vector>

#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace engine {

enum class LineTextureMode { Stretch, Tile };

class LineRenderer : public Renderer {
public:
    LineRenderer();

    int positionCount() const { return int(positions_.size()); }
    // Growing adds points at the origin; shrinking drops the last points.
    void set_positionCount(int count);
    // Out of range indices are logged and ignored / read as the origin.
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> positions);
    const std::vector<Vector3>& positions() const { return positions_; }

    // When false the points are in the object's frame.
    bool useWorldSpace() const { return useWorldSpace_; }
    void set_useWorldSpace(bool useWorldSpace) { useWorldSpace_ = useWorldSpace; }
    bool loop() const { return loop_; }
    void set_loop(bool loop) { loop_ = loop; }
    float startWidth() const { return startWidth_; }
    void set_startWidth(float startWidth) { startWidth_ = startWidth; }
    float endWidth() const { return endWidth_; }
    void set_endWidth(float endWidth) { endWidth_ = endWidth; }
    float widthMultiplier() const { return widthMultiplier_; }
    void set_widthMultiplier(float widthMultiplier) { widthMultiplier_ = widthMultiplier; }
    const Color& startColor() const { return startColor_; }
    void set_startColor(const Color& startColor) { startColor_ = startColor; }
    const Color& endColor() const { return endColor_; }
    void set_endColor(const Color& endColor) { endColor_ = endColor; }
    LineTextureMode textureMode() const { return textureMode_; }
    void set_textureMode(LineTextureMode textureMode) { textureMode_ = textureMode; }

    Bounds localBounds() const override;
    void Collect(const CameraView& view, std::vector<DrawItem>& out) override;
    void HashDrawState(DrawStateHash& hash) const override;

private:
    bool useWorldSpace_ = true;
    bool loop_ = false;
    float startWidth_ = 0.1f;
    float endWidth_ = 0.1f;
    float widthMultiplier_ = 1.0f;
    Color startColor_ = Color::white();
    Color endColor_ = Color::white();
    LineTextureMode textureMode_ = LineTextureMode::Stretch;

    std::vector<Vector3> WorldPoints() const;
    std::vector<Vector3> positions_;
    Mesh ribbon_;
};

}  // namespace engine
