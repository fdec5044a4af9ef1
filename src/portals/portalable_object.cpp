/*
 * Portals drive this object: each SetIsInPortal needs a matching ExitPortal, since the pair
 * changes both the wall collision and inPortalCount. Warp and LateUpdate work from the current
 * inPortal and outPortal; LateUpdate comes after the portals' updates, so the clone follows a warp
 * within the same frame.
 */
#include "portals/portalable_object.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "portals/portal.h"
#include "portals/portal_mapping.h"

using namespace engine;

void PortalableObject::Awake() {
    GameObject& clone =
        gameObject().world().CreateGameObject(gameObject().name() + " (Portal Clone)");
    clone.SetActive(false);
    // The clone gets no collider or rigidbody, so it is only a picture and cannot set off portals
    // itself.
    if (const auto* filter = GetComponent<MeshFilter>())
        clone.AddComponent<MeshFilter>().set_sharedMesh(filter->sharedMesh());
    if (const auto* own = GetComponent<MeshRenderer>())
        clone.AddComponent<MeshRenderer>().set_sharedMaterial(own->sharedMaterial());
    clone.transform().set_localScale(transform().localScale());
    clone.transform().set_position(kParking);
    cloneObject = clone;
    rigidbody = GetComponent<Rigidbody>();
    collider = GetComponent<Collider>();
}

void PortalableObject::OnDestroy() {
    // The clone is a separate object in the world and would otherwise outlive this one.
    if (GameObject* clone = cloneObject.get()) Destroy(clone);
}

void PortalableObject::IgnoreWall(Collider* wall, bool ignore) {
    Collider* own = collider.get();
    if (own && wall) Physics::IgnoreCollision(*own, *wall, ignore);
}

void PortalableObject::SetIsInPortal(Portal* in, Portal* out, Collider* wall) {
    inPortal = in;
    outPortal = out;
    // With the wall still solid, the body would be stopped before its centre could cross the
    // portal plane.
    IgnoreWall(wall, true);
    if (GameObject* clone = cloneObject.get()) clone->SetActive(true);
    ++inPortalCount;
}

void PortalableObject::ExitPortal(Collider* wall) {
    IgnoreWall(wall, false);
    --inPortalCount;
    // Entering the partner's trigger before leaving the first takes the count through 1, 2, 1, so
    // the clone stays shown until the last exit.
    if (inPortalCount == 0)
        if (GameObject* clone = cloneObject.get()) clone->SetActive(false);
}

void PortalableObject::Warp() {
    Portal* in = inPortal.get();
    Portal* out = outPortal.get();
    if (!in || !out) return;
    const Transform& from = in->transform();
    const Transform& to = out->transform();
    Transform& t = transform();
    t.SetPositionAndRotation(portal_mapping::MapPoint(from, to, t.position()),
                             portal_mapping::MapRotation(from, to, t.rotation()));
    if (Rigidbody* body = rigidbody.get())
        body->set_velocity(portal_mapping::MapDirection(from, to, body->velocity()));
    // After the swap the first portal's Update skips this object, and the clone appears back at
    // that portal.
    inPortal = out;
    outPortal = in;
}

void PortalableObject::LateUpdate() {
    Portal* in = inPortal.get();
    Portal* out = outPortal.get();
    GameObject* clone = cloneObject.get();
    if (!in || !out || !clone) return;
    if (clone->activeSelf() && in->isPlaced && out->isPlaced) {
        const Transform& t = transform();
        clone->transform().SetPositionAndRotation(
            portal_mapping::MapPoint(in->transform(), out->transform(), t.position()),
            portal_mapping::MapRotation(in->transform(), out->transform(), t.rotation()));
    } else {
        // Parking leaves the active flag to the count, so the clone returns once both portals are
        // placed again.
        clone->transform().set_position(kParking);
    }
}
