/*
 * A ray from the head through the camera sets how far out the view may stand. The pre-render step
 * saves the local position and moves the camera; the post-render step restores it only when moved_
 * says so.
 */
#include "character/view_clearance.h"

#include <algorithm>

#include "platform/core/transform.h"
#include "platform/physics/physics.h"

namespace Velmora::Brackfield {

void ViewClearance::OnPreRender() {
    engine::Transform& eye = transform();
    drawnFrom_ = eye.position();
    moved_ = false;
    const engine::Transform* from = head.get();
    if (!from) return;
    const engine::Vector3 start = from->position();
    const engine::Vector3 out = drawnFrom_ - start;
    const float reach = engine::Magnitude(out);
    const engine::Vector3 direction = reach > 1e-4f ? out / reach : from->forward();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(start, direction, hit, reach + clearance, layerMask,
                                  engine::QueryTriggerInteraction::Ignore))
        return;
    // With clearance 0.3, a camera 0.5 out and a hit at 0.6, the view stands 0.3 out.
    const float allowed = std::max(0.0f, hit.distance - clearance);
    if (allowed >= reach) return;
    restore_ = eye.localPosition();
    moved_ = true;
    drawnFrom_ = start + direction * allowed;
    eye.set_position(drawnFrom_);
}

void ViewClearance::OnPostRender() {
    if (!moved_) return;
    transform().set_localPosition(restore_);
    moved_ = false;
}

}  // namespace Velmora::Brackfield
