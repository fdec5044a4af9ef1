// Scene queries of the physics world: rays, sweeps and overlaps.
#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/game_object.h"
#include "platform/core/layer_mask.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/physics_world_impl.h"

namespace engine {

using detail::FromBt;
using detail::ToBt;

namespace {

// Rays and sweeps longer than this are cut here: far beyond any level, short enough to keep
// hit distances precise.
constexpr float kMaxQueryDistance = 1.0e4f;

// Collects every accepted hit along a ray (or only the nearest).
struct RayCollector : btCollisionWorld::RayResultCallback {
    RayCollector(bool nearestOnly_, const std::function<bool(const Collider&)>& accept_)
        : nearestOnly(nearestOnly_), accept(accept_) {
        // Triangles seen from behind are passed over, so a ray that starts inside a closed mesh
        // does not hit it on the way out.
        m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return detail::ProxyPasses(proxy, accept);
    }

    // Bullet clips later candidates to the returned fraction. When all hits are wanted it stays at
    // its starting value, so a near hit does not hide those behind it. The filter is asked again
    // here because needsCollision lets a compound body through without judging its parts.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                             bool normalInWorldSpace) override {
        Collider* c = detail::HitCollider(r.m_collisionObject, r.m_localShapeInfo);
        if (!c || !accept(*c)) return m_closestHitFraction;
        if (nearestOnly && r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        const btVector3 n =
            normalInWorldSpace
                ? r.m_hitNormalLocal
                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        const bool mesh = dynamic_cast<MeshCollider*>(c) != nullptr;
        // For other colliders the index may be the part's place in a compound body, which is no
        // triangle, so they report -1.
        const int triangle = mesh && r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        hits.push_back({float(r.m_hitFraction), Normalize(FromBt(n)), c, triangle});
        if (nearestOnly) {
            // Hits can arrive in any order, and earlier ones stay in the list: fractions 0.6, 0.3,
            // 0.5 store 0.6 and 0.3 and drop 0.5. Raycast therefore still has to pick the
            // smallest.
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
        }
        return m_closestHitFraction;
    }

    bool nearestOnly;
    // Held by reference, so the function must outlive the collector.
    const std::function<bool(const Collider&)>& accept;
    std::vector<detail::QueryHit> hits;
};

// Every accepted collider touching or overlapping a probe object.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    OverlapCollector(const btCollisionObject& probe_,
                     const std::function<bool(const Collider&)>& accept_)
        : probe(probe_), accept(accept_) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return detail::ProxyPasses(proxy, accept);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int,
                             int index0, const btCollisionObjectWrapper* w1, int,
                             int index1) override {
        // Bullet can also report points where the shapes are close but still apart; a distance of
        // exactly zero counts as touching.
        if (cp.getDistance() > 0.0f) return 0;
        // The probe can come as either of the two objects, and the child index must be taken from
        // the same side as the other object.
        const bool firstIsProbe = w0->getCollisionObject() == &probe;
        const btCollisionObjectWrapper* other = firstIsProbe ? w1 : w0;
        Collider* c = detail::ColliderOf(other->getCollisionObject(), other->getCollisionShape(),
                                         firstIsProbe ? index1 : index0);
        // One collider can yield many contact points; the set keeps it to a single entry while the
        // vector keeps the order of first report.
        if (c && accept(*c) && seen.insert(c).second) found.push_back(c);
        return 0;
    }

    const btCollisionObject& probe;
    const std::function<bool(const Collider&)>& accept;
    std::unordered_set<const Collider*> seen;
    std::vector<Collider*> found;
};

bool ValidDirection(const Vector3& direction, float maxDistance, const char* query) {
    if (!IsFinite(direction) || Magnitude(direction) < kNormalizeEpsilon) {
        Debug::LogErrorf("Physics.{}: the direction is zero or not finite; nothing is hit.", query);
        return false;
    }
    // NaN needs its own test because it compares false with everything. Infinity passes and is cut
    // to kMaxQueryDistance by the callers.
    if (std::isnan(maxDistance) || maxDistance < 0.0f) {
        Debug::LogErrorf("Physics.{}: maxDistance must be zero or more; nothing is hit.", query);
        return false;
    }
    return true;
}

// The fraction is a share of the reach, so `dir` must have unit length and `reach` must be the
// length that was cast: fraction 0.25 of a reach of 50 gives a distance of 12.5. The point lies on
// the line of the cast, which for a sphere is where its centre stops.
RaycastHit MakeHit(const Vector3& origin, const Vector3& dir, float reach,
                   const detail::QueryHit& c) {
    RaycastHit hit;
    hit.distance = c.fraction * reach;
    hit.point = origin + dir * hit.distance;
    hit.normal = c.normal;
    hit.collider = c.collider;
    hit.rigidbody = c.collider->attachedRigidbody();
    hit.transform = &c.collider->transform();
    hit.triangleIndex = c.triangle;
    return hit;
}

}  // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit,
                           float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    // A non-finite origin is a silent miss; a bad direction or distance is logged as well. On a
    // miss `hit` is left untouched, and it may be null when only the answer matters.
    if (!IsFinite(origin) || !ValidDirection(direction, maxDistance, "Raycast")) return false;
    SyncTransforms();
    const Vector3 dir = Normalize(direction);
    // An infinite maxDistance becomes 10000 here, which also keeps the end point of the ray
    // finite.
    const float reach = std::min(maxDistance, kMaxQueryDistance);
    // This has to be a named std::function: a lambda passed straight to the collector would make a
    // temporary that dies after the constructor and leaves its reference dangling.
    const std::function<bool(const Collider&)> accept = [&](const Collider& c) {
        return QueryAccepts(c, layerMask, triggers);
    };
    RayCollector collector(true, accept);
    impl_->world.rayTest(ToBt(origin), ToBt(origin + dir * reach), collector);
    if (collector.hits.empty()) return false;
    const detail::QueryHit& best =
        *std::min_element(collector.hits.begin(), collector.hits.end(),
                          [](const detail::QueryHit& a, const detail::QueryHit& b) {
                              return a.fraction < b.fraction;
                          });
    if (hit) *hit = MakeHit(origin, dir, reach, best);
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> out;
    if (!IsFinite(origin) || !ValidDirection(direction, maxDistance, "RaycastAll")) return out;
    SyncTransforms();
    const Vector3 dir = Normalize(direction);
    const float reach = std::min(maxDistance, kMaxQueryDistance);
    const std::function<bool(const Collider&)> accept = [&](const Collider& c) {
        return QueryAccepts(c, layerMask, triggers);
    };
    RayCollector collector(false, accept);
    impl_->world.rayTest(ToBt(origin), ToBt(origin + dir * reach), collector);
    // One hit per collider: the nearest (a mesh may report several triangles).
    std::unordered_map<const Collider*, detail::QueryHit> nearest;
    for (const detail::QueryHit& c : collector.hits) {
        auto [it, inserted] = nearest.emplace(c.collider, c);
        // The whole hit is replaced, so normal and triangle stay with their fraction: a mesh hit
        // at 0.5 and then at 0.2 keeps the data of 0.2.
        if (!inserted && c.fraction < it->second.fraction) it->second = c;
    }
    for (auto& [collider, c] : nearest) out.push_back(MakeHit(origin, dir, reach, c));
    // Nearest first; colliders at the same distance in the order of their ids, not of the
    // addresses the table above hashed.
    std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
        // Distances are compared exactly, since a tolerance would not give std::sort the
        // consistent ordering it requires.
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->GetInstanceID() < b.collider->GetInstanceID();
    });
    return out;
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                              RaycastHit* hit, float maxDistance, int layerMask,
                              QueryTriggerInteraction triggers) {
    if (!IsFinite(origin) || !ValidDirection(direction, maxDistance, "SphereCast")) return false;
    if (!std::isfinite(radius) || radius <= 0.0f) {
        Debug::LogErrorf("Physics.SphereCast: the radius must be positive, got {}; nothing is hit.",
                         radius);
        return false;
    }
    SyncTransforms();
    const Vector3 dir = Normalize(direction);
    const float reach = std::min(maxDistance, kMaxQueryDistance);
    const std::function<bool(const Collider&)> accept = [&](const Collider& c) {
        return QueryAccepts(c, layerMask, triggers);
    };
    btSphereShape sphere(radius);
    detail::SweepCollector collector(accept);
    // Both ends have the same rotation, so the sphere moves without turning and the fraction
    // measures the travel of its centre.
    impl_->world.convexSweepTest(&sphere, ToBt(origin, QuaternionIdentity()),
                                 ToBt(origin + dir * reach, QuaternionIdentity()), collector);
    if (!collector.found) return false;
    if (hit) {
        *hit = MakeHit(origin, dir, reach, collector.best);
        // MakeHit gave the centre of the sphere. For radius 1 cast from the origin along x at a
        // wall at x = 5, the distance is about 4 and the centre about (4, 0, 0), while the contact
        // is near (5, 0, 0).
        hit->point = collector.point;
    }
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& position, float radius,
                                                   int layerMask,
                                                   QueryTriggerInteraction triggers) {
    if (!IsFinite(position) || !std::isfinite(radius) || radius < 0.0f) {
        Debug::LogError(
            "Physics.OverlapSphere: the position must be finite and the radius zero or more.");
        return {};
    }
    SyncTransforms();
    const std::function<bool(const Collider&)> accept = [&](const Collider& c) {
        return QueryAccepts(c, layerMask, triggers);
    };
    // A radius of zero is allowed and asks about a point; it becomes a sphere of 0.0001, so the
    // shape keeps some size.
    btSphereShape sphere(std::max(radius, 1e-4f));
    // The probe is never added to the world. It and its shape live only for this call, and the
    // collector recognises it by its address.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(ToBt(position, QuaternionIdentity()));
    OverlapCollector collector(probe, accept);
    impl_->world.contactTest(&probe, collector);
    return collector.found;
}

bool PhysicsWorld::CheckSphere(const Vector3& position, float radius, int layerMask,
                               QueryTriggerInteraction triggers) {
    // Bad input is logged under the name OverlapSphere and gives false. The full list is gathered
    // even though one collider would settle the answer.
    return !OverlapSphere(position, radius, layerMask, triggers).empty();
}

}  // namespace engine
