/*
 * Casts a ray from the camera when a fire button is pressed and puts the matching portal where the
 * ray lands. Update picks the portal's index, and Fire follows the ray, calling itself again on
 * the partner's side for each linked portal the ray meets. Only the last call of that chain places
 * anything, so a shot that runs out of range or ends on a refused surface leaves both the portal
 * and its marker as they were.
 */
#include "portals/portal_placement.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/ui/event_system.h"
#include "portals/camera_move.h"
#include "portals/crosshair.h"
#include "portals/portal.h"
#include "portals/portal_mapping.h"
#include "portals/portal_pair.h"

using namespace engine;

void PortalPlacement::Awake() {
    cameraMove = GetComponent<CameraMove>();
}

void PortalPlacement::Update() {
    // A click on a button of the screen presses the button, not the gun.
    if (EventSystem::current().IsPointerOverGameObject()) return;
    int portalID = -1;
    if (Input::GetButtonDown("Fire1"))
        portalID = 0;
    else if (Input::GetButtonDown("Fire2"))
        portalID = 1;
    if (portalID < 0) return;
    FirePortal(portalID, transform().position(), transform().forward(), kRange);
}

void PortalPlacement::FirePortal(int portalID, const Vector3& pos, const Vector3& dir,
                                 float distance) {
    Fire(portalID, pos, dir, distance, 0);
}

Quaternion PortalPlacement::SurfaceRotation(const Vector3& normal, const Vector3& viewRight) {
    Vector3 right;
    if (std::fabs(viewRight.x) >= std::fabs(viewRight.z))
        right = viewRight.x >= 0.0f ? Vec3::right : -Vec3::right;
    else
        right = viewRight.z >= 0.0f ? Vec3::forward : -Vec3::forward;
    // Forward points into the surface, and up is square to both the normal and the snapped axis.
    // For a wall with normal (0, 0, -1) and right (1, 0, 0) the cross product is (0, 1, 0), so the
    // portal stands upright.
    return LookRotation(-normal, Cross(right, normal));
}

void PortalPlacement::Fire(int portalID, Vector3 pos, Vector3 dir, float distance, int hops) {
    // A non-positive range hits nothing and ends the chain.
    if (!(distance > 0.0f)) return;
    if (hops > kMaxHops) {
        Debug::LogWarningf("Portal shot passed through {} portals; it stops there.", kMaxHops);
        return;
    }
    RaycastHit hit;
    // Triggers must be hit too, because a portal's own volume is a trigger.
    if (!Physics::Raycast(pos, dir, hit, distance, layerMask, QueryTriggerInteraction::Collide))
        return;
    if (hit.collider->CompareTag("Portal")) {
        const Portal* in = hit.collider->GetComponent<Portal>();
        const Portal* out = in ? in->GetOtherPortal() : nullptr;
        if (!out) return;
        // The point one step of `dir` past the hit maps to the front of the partner, so the next
        // ray starts outside its surface.
        const Vector3 origin =
            portal_mapping::MapPoint(in->transform(), out->transform(), hit.point + dir);
        const Vector3 direction =
            portal_mapping::MapDirection(in->transform(), out->transform(), dir);
        Fire(portalID, origin, direction, distance - Distance(origin, hit.point), hops + 1);
        return;
    }
    const PortalPair* pair = portals.get();
    Portal* portal = pair ? pair->At(portalID) : nullptr;
    if (!portal) return;
    // A surface outside the portal's own surfaces stops the shot and takes no portal.
    if (!LayerMask::Contains(portal->placementMask, hit.collider->gameObject().layer())) return;
    // The camera eases towards its target rotation, so the portal is aligned with where the view
    // will settle, not with a passing angle.
    const CameraMove* move = cameraMove.get();
    const Quaternion view = move ? move->TargetRotation() : transform().rotation();
    portal->PlacePortal(hit.collider, hit.point, SurfaceRotation(hit.normal, view * Vec3::right));
    if (Crosshair* marks = crosshair.get()) marks->SetPortalPlaced(portalID, true);
}
