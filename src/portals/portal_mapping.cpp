/*
 * Swapping the two portals gives the inverse mapping, since two half turns cancel out.
 */
#include "portals/portal_mapping.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace portal_mapping {

using namespace engine;

const Quaternion& HalfTurn() {
    static const Quaternion q = Euler(0.0f, 180.0f, 0.0f);
    return q;
}

Vector3 MapPoint(const Transform& in, const Transform& out, const Vector3& point) {
    // The half turn takes a local (0.5, 1, 0.2) to (-0.5, 1, -0.2), so height is kept.
    return out.TransformPoint(HalfTurn() * in.InverseTransformPoint(point));
}

Quaternion MapRotation(const Transform& in, const Transform& out, const Quaternion& rotation) {
    // The product applies from right to left, so the order matters.
    return out.rotation() * HalfTurn() * Inverse(in.rotation()) * rotation;
}

Vector3 MapDirection(const Transform& in, const Transform& out, const Vector3& direction) {
    return out.TransformDirection(HalfTurn() * in.InverseTransformDirection(direction));
}

}  // namespace portal_mapping
