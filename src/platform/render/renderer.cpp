/*
 * Ties a component to the render system: enabling registers it, disabling or destroying it
 * unregisters it, and in between its subclass queues draws through AddDraw. It also settles which
 * material is used, cloning a shared one only when the renderer asks for its own.
 */
#include "platform/render/renderer.h"

#include "platform/core/game_object.h"
#include "platform/core/layer_mask.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"

namespace engine {

Renderer::Renderer() = default;
Renderer::~Renderer() {
    // system_ stays set after OnDisable, so a renderer that was disabled first reaches Unregister
    // a second time here.
    if (system_) system_->Unregister(*this);
}

void Renderer::set_sharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    ownsMaterial_ = false;
}

const std::shared_ptr<Material>& Renderer::material() {
    // Only the first call clones; later calls return the same instance until set_sharedMaterial
    // clears the flag.
    if (!ownsMaterial_) {
        material_ =
            material_ ? material_->Clone() : std::make_shared<Material>(Shader::Find("Lit"));
        ownsMaterial_ = true;
    }
    return material_;
}

void Renderer::set_material(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    // Null is not counted as owned, so the next material() call makes a new "Lit" one instead of
    // returning null.
    ownsMaterial_ = material_ != nullptr;
}

Bounds Renderer::bounds() const {
    return localBounds().Transformed(transform().localToWorldMatrix());
}

bool Renderer::isVisible() const {
    const RenderSystem* s = system_ ? system_ : gameObject().world().FindSubsystem<RenderSystem>();
    // Serial 0 means never marked visible, so it must not match even a system whose own serial is
    // still 0.
    return s && visibleSerial_ != 0 && visibleSerial_ == s->visibilitySerial();
}

bool Renderer::IsVisibleFrom(const Camera& camera) const {
    if (!isActiveAndEnabled() || !LayerMask::Contains(camera.cullingMask(), gameObject().layer()))
        return false;
    return camera.BuildView().frustum.Intersects(bounds());
}

void Renderer::OnEnable() {
    system_ = &gameObject().world().GetSubsystem<RenderSystem>();
    system_->Register(*this);
}

void Renderer::OnDisable() {
    if (system_) system_->Unregister(*this);
}

Material* Renderer::DrawMaterial(const std::shared_ptr<Material>& fallback) const {
    return material_ ? material_.get() : fallback.get();
}

// The material must not be null, since its queue is read here. The sorting distance runs to the
// model's origin (column 3), not to the centre of the mesh.
void Renderer::AddDraw(const CameraView& view, Mesh* mesh, Material* material,
                       const Matrix4x4& model, std::vector<DrawItem>& out,
                       Texture* mainTexture) const {
    DrawItem d;
    d.mesh = mesh;
    d.material = material;
    d.model = model;
    d.mainTexture = mainTexture;
    d.distance = Distance(view.position, Vector3(model.GetColumn(3)));
    d.queue = material->renderQueue();
    d.receiveShadows = receiveShadows_;
    out.push_back(d);
}

}  // namespace engine
