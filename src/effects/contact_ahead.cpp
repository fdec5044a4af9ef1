#include "effects/contact_ahead.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace Velmora::Brackfield {

using namespace engine;

namespace {

// Half the smallest side of the collider's box: how far ahead of its centre the shape surely
// reaches in any direction.
float Reach(const Collider& own) {
    const Vector3 e = own.bounds().extents;
    return std::min({e.x, e.y, e.z});
}

bool Blocks(const Collider& own, const Rigidbody& body, const Collider& other) {
    if (&other == &own || other.attachedRigidbody() == &body) return false;
    if (Physics::GetIgnoreCollision(own, other)) return false;
    return !Physics::GetIgnoreLayerCollision(own.gameObject().layer(), other.gameObject().layer());
}

}  // namespace

bool PlaceAtContactAhead(Rigidbody& body, const Collider& own) {
    if (body.isKinematic() || own.isTrigger() || !own.isActiveAndEnabled()) return false;
    const Vector3 velocity = body.velocity();
    const float speed = Magnitude(velocity);
    const float reach = Reach(own);
    const float travel = speed * Time::fixedDeltaTime();
    if (!(travel > reach)) return false;
    const Vector3 direction = velocity / speed;
    const Vector3 centre = own.bounds().center;
    const float length = travel + reach;
    auto placeAgainst = [&](const RaycastHit& hit) {
        // Already within reach: the step's own contact test sees it.
        if (hit.distance <= reach) return false;
        // Half a reach into the surface, so the shapes overlap and the step cannot miss them.
        body.set_position(body.position() + direction * (hit.distance - 0.5f * reach));
        return true;
    };
    // Open air is the usual case: one nearest-hit query, and every hit only when the nearest is
    // one to look through (the player's own capsule around a fresh bullet, say).
    RaycastHit nearest;
    if (!Physics::Raycast(centre, direction, nearest, length, Physics::kAllLayers,
                          QueryTriggerInteraction::Ignore))
        return false;
    if (nearest.collider && Blocks(own, body, *nearest.collider)) return placeAgainst(nearest);
    for (const RaycastHit& hit : Physics::RaycastAll(centre, direction, length, Physics::kAllLayers,
                                                     QueryTriggerInteraction::Ignore)) {
        if (hit.collider && Blocks(own, body, *hit.collider)) return placeAgainst(hit);
    }
    return false;
}

}  // namespace Velmora::Brackfield
