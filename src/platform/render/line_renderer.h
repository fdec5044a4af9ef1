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

    bool useWorldSpace = true;  // otherwise the points are in the object's frame
    bool loop = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    float widthMultiplier = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    LineTextureMode textureMode = LineTextureMode::Stretch;

    Bounds localBounds() const override;
    void Collect(const CameraView& view, std::vector<DrawItem>& out) override;
    void HashDrawState(DrawStateHash& hash) const override;

private:
    std::vector<Vector3> WorldPoints() const;
    std::vector<Vector3> positions_;
    Mesh ribbon_;
};

}  // namespace engine
