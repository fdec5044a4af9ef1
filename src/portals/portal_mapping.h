#pragma once
// How a point, a rotation or a direction relative to one portal is carried to its partner: in
// the entered portal's local frame, turned half a turn about the local vertical axis, then out
// of the partner's local frame. A point just behind the entered portal's plane lands just in
// front of the partner; moving into the one becomes moving out of the other.
#include "platform/math/math.h"

namespace engine {
class Transform;
}

namespace portal_mapping {

// 180 degrees about y.
const engine::Quaternion& HalfTurn();

engine::Vector3 MapPoint(const engine::Transform& in, const engine::Transform& out,
                         const engine::Vector3& point);
engine::Quaternion MapRotation(const engine::Transform& in, const engine::Transform& out,
                               const engine::Quaternion& rotation);
// Rotation only, so the length is kept (velocities).
engine::Vector3 MapDirection(const engine::Transform& in, const engine::Transform& out,
                             const engine::Vector3& direction);

}  // namespace portal_mapping
