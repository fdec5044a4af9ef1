#pragma once
// One of a linked pair of portals, flat on a surface. Its local +z points into the surface, x
// runs across its width and y along its height (a portal of about 2 by 4 units). It fits itself
// to its surface when placed, keeps the portable objects inside its trigger volume and warps
// those whose centre has passed its plane.
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/layer_mask.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"

namespace engine {
class BoxCollider;
class Collider;
class Material;
class MeshRenderer;
class Renderer;
class RenderTexture;
}  // namespace engine

class PortalableObject;

class Portal : public engine::Component {
public:
    engine::Ref<Portal> otherPortal;
    engine::Ref<engine::Renderer> outlineRenderer;
    engine::Color portalColour{1.0f, 1.0f, 1.0f, 1.0f};
    int placementMask = engine::LayerMask::kEverything;
    bool isPlaced = true;
    engine::Ref<engine::Collider> wallCollider;
    std::vector<engine::Ref<PortalableObject>> portalObjects;
    std::shared_ptr<engine::Material> material;
    engine::Ref<engine::MeshRenderer> renderer;
    engine::Ref<engine::BoxCollider> collider;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void PlacePortal(engine::Collider* wall, const engine::Vector3& position,
                     const engine::Quaternion& rotation);
    void SetColour(const engine::Color& colour);
    engine::Color GetColour() const { return portalColour; }
    Portal* GetOtherPortal() const { return otherPortal.get(); }
    bool IsPlaced() const { return isPlaced; }
    void SetMaskID(int id);
    void SetTexture(std::shared_ptr<engine::RenderTexture> texture);
    bool IsRendererVisible() const;
    void RemovePortal();

private:
    void FixOverhangs();
    void FixIntersections();
};
