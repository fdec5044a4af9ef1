#pragma once
// Private to the physics library: the Bullet world a PhysicsWorld owns.
#include "platform/physics/layer_broadphase.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/trigger_overlap.h"

#include <functional>

namespace engine::detail {

// Hands every broadphase pair to the physics world's rules before Bullet computes contacts.
// Trigger pairs of convex shapes are only tested for overlap (no manifold, no penetration
// solve) and collected in `overlaps` for the step's contact hooks.
class FilteringDispatcher : public btCollisionDispatcher {
public:
    FilteringDispatcher(btCollisionConfiguration* config, PhysicsWorld& owner);
    // Also asked by the continuous-collision sweeps, which pass by the near callback: pairs the
    // rules keep apart (ignored pairs, layers) must not stop a fast body there either.
    bool needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) override;
    PhysicsWorld& owner;
    std::vector<TriggerOverlap> overlaps;
};

// Keeps pairs that can never matter (two static colliders, a body's parts among themselves)
// out of the broadphase.
struct PairFilter : btOverlapFilterCallback {
    explicit PairFilter(PhysicsWorld& owner_) : owner(owner_) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                 btBroadphaseProxy* proxy1) const override;
    PhysicsWorld& owner;
};

struct WorldImpl {
    explicit WorldImpl(PhysicsWorld& owner);
    ~WorldImpl();

    btDefaultCollisionConfiguration config;
    FilteringDispatcher dispatcher;
    LayerBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    PairFilter filter;

    static bool ObjectsInteract(const PhysicsWorld& w, const ObjectTag& a, const ObjectTag& b,
                                bool rules) {
        return w.ObjectsInteract(a, b, rules);
    }
};

inline const ObjectTag* TagOfProxy(const btBroadphaseProxy* proxy) {
    return TagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

// The library's queries filter colliders with one of these.
using ColliderFilter = std::function<bool(const Collider&)>;

struct QueryHit {
    float fraction;
    Vector3 normal;
    Collider* collider;
    int triangle;
};

// Whether a query looks at the object behind `proxy`: never at a controller's shell, and at a
// single collider only when `accept` takes it (a compound body's parts are judged one by one).
inline bool ProxyPasses(const btBroadphaseProxy* proxy, const ColliderFilter& accept) {
    const ObjectTag* tag = TagOfProxy(proxy);
    if (!tag || tag->sensor) return false;
    const Collider* only = tag->Only();
    return !only || accept(*only);
}

// The collider a ray or sweep result is about (a compound body's part by its child index).
inline Collider* HitCollider(const btCollisionObject* object,
                             const btCollisionWorld::LocalShapeInfo* info) {
    const ObjectTag* tag = TagOf(object);
    return tag ? tag->ColliderAt(info ? info->m_triangleIndex : -1) : nullptr;
}

// The nearest ray hit on a collider that `accept` takes.
struct ClosestAcceptedRay : btCollisionWorld::ClosestRayResultCallback {
    ClosestAcceptedRay(const btVector3& from, const btVector3& to, ColliderFilter accept_)
        : ClosestRayResultCallback(from, to), accept(std::move(accept_)) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ProxyPasses(proxy, accept);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                             bool normalInWorldSpace) override {
        const Collider* c = HitCollider(r.m_collisionObject, r.m_localShapeInfo);
        if (!c || !accept(*c)) return m_closestHitFraction;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }

    ColliderFilter accept;
};

// The nearest accepted hit of a swept convex shape.
struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    explicit SweepCollector(const ColliderFilter& accept_) : accept(accept_) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ProxyPasses(proxy, accept);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r,
                             bool normalInWorldSpace) override {
        Collider* c = HitCollider(r.m_hitCollisionObject, r.m_localShapeInfo);
        if (!c || !accept(*c)) return m_closestHitFraction;
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        const btVector3 n =
            normalInWorldSpace
                ? r.m_hitNormalLocal
                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        m_closestHitFraction = r.m_hitFraction;
        best = {float(r.m_hitFraction), Normalize(FromBt(n)), c, -1};
        point = FromBt(r.m_hitPointLocal);
        found = true;
        return m_closestHitFraction;
    }

    const ColliderFilter& accept;
    QueryHit best{};
    Vector3 point{0.0f};
    bool found = false;
};

}  // namespace engine::detail
