#pragma once
// Base of everything a camera draws. Keeps the renderer's material (shared, or its own
// instance), its world bounds and whether any camera saw it in the last rendered frame.
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/draw_state_hash.h"
#include "platform/render/material.h"
#include "platform/render/render_types.h"

namespace engine {

class Camera;
class RenderSystem;

class Renderer : public Component {
public:
    Renderer();
    ~Renderer() override;

    // The shared material: changing it changes every renderer that uses it.
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void set_sharedMaterial(std::shared_ptr<Material> material);
    // The renderer's own material: on first use, a copy of the shared one replaces it.
    const std::shared_ptr<Material>& material();
    // Makes `material` this renderer's own (no copy is made of it).
    void set_material(std::shared_ptr<Material> material);

    // Whether it casts the sun's shadow (default on; lines and particles off) and whether
    // shadows fall on it.
    bool castShadows() const { return castShadows_; }
    void set_castShadows(bool on) { castShadows_ = on; }
    bool receiveShadows() const { return receiveShadows_; }
    void set_receiveShadows(bool on) { receiveShadows_ = on; }

    // World-space box around what this renderer draws.
    Bounds bounds() const;
    // Seen by any camera in the frame rendered last (or the one being rendered now).
    bool isVisible() const;
    // Whether `camera` would draw this renderer now: enabled and active, on a layer the
    // camera draws, and inside its view frustum (computed, not remembered).
    bool IsVisibleFrom(const Camera& camera) const;

    // ---- for the render system
    void OnEnable() override;
    void OnDisable() override;
    // The renderer's box in its own object's frame.
    virtual Bounds localBounds() const = 0;
    // Adds what to draw for this camera.
    virtual void Collect(const CameraView& view, std::vector<DrawItem>& out) = 0;
    void MarkVisible(uint64_t serial) { visibleSerial_ = serial; }
    // Adds what this renderer's draws depend on besides its object's placement and layer and its
    // material (a mesh, a sprite, points, live particles).
    virtual void HashDrawState(DrawStateHash&) const {}
    // Sprite renderers that may be merged with others into one draw say with what (false for
    // every other renderer, and for a sprite renderer with nothing to draw).
    virtual bool BatchKey(SpriteBatchKey&) const { return false; }

protected:
    // The material to draw with: the renderer's, or `fallback` when it has none.
    Material* DrawMaterial(const std::shared_ptr<Material>& fallback) const;
    // Places one draw of `mesh` with `model`.
    void AddDraw(const CameraView& view, Mesh* mesh, Material* material, const Matrix4x4& model,
                 std::vector<DrawItem>& out, Texture* mainTexture = nullptr) const;

private:
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
    uint64_t visibleSerial_ = 0;
    bool castShadows_ = true;
    bool receiveShadows_ = true;
    RenderSystem* system_ = nullptr;
    friend class RenderSystem;
    size_t slot_ = size_t(-1);  // index in the render system's list while registered
};

}  // namespace engine
