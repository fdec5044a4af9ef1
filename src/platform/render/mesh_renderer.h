#pragma once
// Draws the mesh of the object's MeshFilter with the renderer's material.
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    Bounds localBounds() const override;
    void Collect(const CameraView& view, std::vector<DrawItem>& out) override;
    void HashDrawState(DrawStateHash& hash) const override;
};

// A new object with a built-in mesh, its filter and a renderer with the default lit material
// (the usual "create primitive" of editors).
GameObject& CreatePrimitive(PrimitiveType type, std::string name = {});
// The lit white material that new renderers share.
const std::shared_ptr<Material>& DefaultMaterial();

}  // namespace engine
