#include "portals/portal.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_texture.h"
#include "portals/portalable_object.h"

using namespace engine;

namespace {

// Probes of the overhang fix: a point just inside the surface beyond each edge, and the way
// back towards the centre.
struct Probe {
    Vector3 point;
    Vector3 direction;
};
constexpr Probe kOverhangProbes[] = {
    {{-1.1f, 0.0f, 0.1f}, {1.0f, 0.0f, 0.0f}},
    {{1.1f, 0.0f, 0.1f}, {-1.0f, 0.0f, 0.0f}},
    {{0.0f, -2.1f, 0.1f}, {0.0f, 1.0f, 0.0f}},
    {{0.0f, 2.1f, 0.1f}, {0.0f, -1.0f, 0.0f}},
};
constexpr float kOverhangRay = 2.1f;
constexpr float kBackedRadius = 0.05f;

// Rays of the intersection fix, from just in front of the centre out to each edge.
struct EdgeRay {
    Vector3 direction;
    float length;
};
constexpr EdgeRay kEdgeRays[] = {
    {{1.0f, 0.0f, 0.0f}, 1.1f},
    {{-1.0f, 0.0f, 0.0f}, 1.1f},
    {{0.0f, 1.0f, 0.0f}, 2.1f},
    {{0.0f, -1.0f, 0.0f}, 2.1f},
};
constexpr Vector3 kEdgeRayOrigin{0.0f, 0.0f, -0.1f};
// Off the surface, so the portal is drawn in front of its wall.
constexpr float kSurfaceOffset = 0.001f;

}  // namespace

void Portal::Awake() {
    collider = GetComponent<BoxCollider>();
    renderer = GetComponent<MeshRenderer>();
    if (renderer) material = renderer->material();
}

void Portal::Start() {
    PlacePortal(wallCollider.get(), transform().position(), transform().rotation());
    SetColour(portalColour);
}

void Portal::PlacePortal(Collider* wall, const Vector3& position, const Quaternion& rotation) {
    wallCollider = wall;
    transform().SetPositionAndRotation(position, rotation);
    transform().set_position(transform().position() - transform().forward() * kSurfaceOffset);
    FixOverhangs();
    FixIntersections();
}

void Portal::FixOverhangs() {
    Transform& t = transform();
    for (const Probe& probe : kOverhangProbes) {
        const Vector3 p = t.TransformPoint(probe.point);
        const Vector3 direction = t.TransformDirection(probe.direction);
        if (Physics::CheckSphere(p, kBackedRadius, placementMask)) return;  // this edge is backed
        RaycastHit hit;
        if (Physics::Raycast(p, direction, hit, kOverhangRay, placementMask))
            t.set_position(t.position() + (hit.point - p));
    }
}

void Portal::FixIntersections() {
    Transform& t = transform();
    for (const EdgeRay& ray : kEdgeRays) {
        const Vector3 origin = t.TransformPoint(kEdgeRayOrigin);
        const Vector3 direction = t.TransformDirection(ray.direction);
        RaycastHit hit;
        if (Physics::Raycast(origin, direction, hit, ray.length, placementMask))
            t.set_position(t.position() - direction * (ray.length - Distance(origin, hit.point)));
    }
}

void Portal::SetColour(const Color& colour) {
    if (material) material->SetColor("_Colour", colour);
    if (Renderer* outline = outlineRenderer.get())
        outline->material()->SetColor("_OutlineColour", colour);
}

void Portal::SetMaskID(int id) {
    if (material) material->SetInt("_MaskID", id);
}

void Portal::SetTexture(std::shared_ptr<RenderTexture> texture) {
    if (material) material->set_mainTexture(std::move(texture));
}

bool Portal::IsRendererVisible() const {
    const MeshRenderer* r = renderer.get();
    return r && r->isVisible();
}

void Portal::RemovePortal() {
    gameObject().SetActive(false);
    isPlaced = false;
}

void Portal::OnTriggerEnter(Collider& other) {
    auto* object = other.GetComponent<PortalableObject>();
    if (!object) return;
    portalObjects.emplace_back(object);
    object->SetIsInPortal(this, otherPortal.get(), wallCollider.get());
}

void Portal::OnTriggerExit(Collider& other) {
    auto* object = other.GetComponent<PortalableObject>();
    if (!object) return;
    auto it = std::find(portalObjects.begin(), portalObjects.end(), object);
    if (it == portalObjects.end()) return;
    portalObjects.erase(it);
    object->ExitPortal(wallCollider.get());
}

void Portal::Update() {
    std::erase_if(portalObjects, [](const Ref<PortalableObject>& o) { return !o; });
    // The list may change while objects warp; the count is read again at every step.
    for (size_t i = 0; i < portalObjects.size(); ++i) {
        PortalableObject* object = portalObjects[i].get();
        // An object that has just come out of this portal's partner stays listed here until
        // the physics step reports it gone; it is warped only through the portal it entered.
        if (!object || object->inPortal != this) continue;
        if (transform().InverseTransformPoint(object->transform().position()).z > 0.0f)
            object->Warp();
    }
}
