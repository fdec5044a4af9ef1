#pragma once
// Private to the physics library: the Bullet world a PhysicsWorld owns.
#include "platform/physics/physics_internal.h"
#include "platform/physics/physics_world.h"

#include <functional>

namespace engine::detail {

// Hands every broadphase pair to the physics world's rules before Bullet computes contacts.
class FilteringDispatcher : public btCollisionDispatcher {
public:
    FilteringDispatcher(btCollisionConfiguration* config, PhysicsWorld& owner);
    PhysicsWorld& owner;
};

// Keeps pairs that can never matter (two static colliders, a body's parts among themselves)
// out of the broadphase.
struct PairFilter : btOverlapFilterCallback {
    explicit PairFilter(PhysicsWorld& owner_) : owner(owner_) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
    PhysicsWorld& owner;
};

struct WorldImpl {
    explicit WorldImpl(PhysicsWorld& owner);
    ~WorldImpl();

    btDefaultCollisionConfiguration config;
    FilteringDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    PairFilter filter;

    static bool ObjectsInteract(const PhysicsWorld& w, const ObjectTag& a, const ObjectTag& b, bool rules) {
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

// The nearest accepted hit of a swept convex shape.
struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    explicit SweepCollector(const ColliderFilter& accept_) : accept(accept_) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const detail::ObjectTag* tag = detail::TagOfProxy(proxy);
        if (!tag || tag->sensor) return false;
        const Collider* only = tag->Only();
        return !only || accept(*only);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const detail::ObjectTag* tag = detail::TagOf(r.m_hitCollisionObject);
        const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = tag ? tag->ColliderAt(index) : nullptr;
        if (!c || !accept(*c)) return m_closestHitFraction;
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        const btVector3 n = normalInWorldSpace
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
