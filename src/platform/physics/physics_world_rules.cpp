// The collision rules: the layer matrix, the ignored pairs and the pairs a collider's own body
// or controller carries, applied where pairs are made (the broadphase's filter), where contacts
// are computed (the near callback and continuous sweeps) and again when a rule changes at run
// time (refiltering the pairs of the colliders it is about).
#include <algorithm>

#include "platform/core/assert.h"
#include "platform/core/game_object.h"
#include "platform/core/layer_mask.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/rigidbody.h"

namespace engine {

namespace detail {

namespace {

void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                  const btDispatcherInfo& info) {
    auto& d = static_cast<FilteringDispatcher&>(dispatcher);
    const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const bool resting = !o0->isActive() && !o1->isActive();
    const ObjectTag* a = TagOf(o0);
    const ObjectTag* b = TagOf(o1);
    if (a && b && (a->trigger || b->trigger) && !pair.m_algorithm &&
        WorldImpl::ObjectsInteract(d.owner, *a, *b, true) &&
        TestTriggerPair(pair, o0, o1, resting, d.overlaps))
        return;
    if (resting) return;  // both at rest: Bullet would skip the pair too
    if (a && b && !WorldImpl::ObjectsInteract(d.owner, *a, *b, true)) {
        // A rule changed while the pair was touching: forget its contacts.
        if (pair.m_algorithm) {
            btManifoldArray manifolds;
            pair.m_algorithm->getAllContactManifolds(manifolds);
            for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
        }
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace

FilteringDispatcher::FilteringDispatcher(btCollisionConfiguration* config, PhysicsWorld& owner_)
    : btCollisionDispatcher(config), owner(owner_) {
    setNearCallback(NearCallback);
}

bool FilteringDispatcher::needsCollision(const btCollisionObject* body0,
                                         const btCollisionObject* body1) {
    if (!btCollisionDispatcher::needsCollision(body0, body1)) return false;
    const ObjectTag* a = TagOf(body0);
    const ObjectTag* b = TagOf(body1);
    return !a || !b || WorldImpl::ObjectsInteract(owner, *a, *b, true);
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                         btBroadphaseProxy* proxy1) const {
    // With the layer matrix and the ignored pairs: a pair they refuse never reaches the pair
    // cache. A rule that changes refilters the pairs of the colliders it is about.
    const ObjectTag* a = TagOfProxy(proxy0);
    const ObjectTag* b = TagOfProxy(proxy1);
    if (!a || !b) return true;
    return WorldImpl::ObjectsInteract(owner, *a, *b, true);
}

}  // namespace detail

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
        Debug::LogErrorf("IgnoreLayerCollision: layers must be in 0..31, got {} and {}.", layer1,
                         layer2);
        return;
    }
    const auto set = [&](int a, int b) {
        if (ignore)
            layerCollides_[a] &= ~(1u << b);
        else
            layerCollides_[a] |= (1u << b);
    };
    set(layer1, layer2);
    set(layer2, layer1);
    for (Collider* c : colliders_) {
        const int layer = c->gameObject().layer();
        if (layer == layer1 || layer == layer2) RulesChanged(*c);
    }
    WakeAll();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
    return (layerCollides_[layer1] & (1u << layer2)) == 0;
}

int PhysicsWorld::LayerGroup(const Collider& c) {
    return detail::LayerBroadphase::GroupOf(detail::LayerBit(c.gameObject().layer()));
}

PhysicsWorld::PairKey PhysicsWorld::KeyOf(const Collider& a, const Collider& b) {
    const uint64_t x = a.GetInstanceID(), y = b.GetInstanceID();
    return x < y ? PairKey{x, y} : PairKey{y, x};
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    if (&a == &b) return;
    const PairKey key = KeyOf(a, b);
    if (!ignore) {
        ignoredPairs_.erase(key);
    } else if (ignoredPairs_.emplace(key, IgnoredPair{Ref<Collider>(&a), Ref<Collider>(&b)})
                   .second &&
               ignoredPairs_.size() >= pruneIgnoredAt_) {
        // Shots often ignore their shooter: forget the pairs of colliders that are gone.
        std::erase_if(ignoredPairs_,
                      [](const auto& entry) { return !entry.second.a || !entry.second.b; });
        pruneIgnoredAt_ = std::max<size_t>(64, 2 * ignoredPairs_.size());
    }
    // The pair's objects are refiltered from the smaller side (a shot ignoring its shooter).
    const auto extent = [](const Collider& c) { return SqrMagnitude(c.bounds().size()); };
    RulesChanged(extent(a) <= extent(b) ? a : b);
    // Sleeping bodies would not notice a pair that may touch again.
    for (Collider* c : {&a, &b})
        if (Rigidbody* rb = c->state_->body; rb && rb->state_->inWorld)
            rb->state_->body->activate(true);
}

void PhysicsWorld::RulesChanged(Collider& c) {
    auto& st = *c.state_;
    if (st.world != this) return;
    if (st.object) RefilterPairs(*st.object);
    if (st.sensor) RefilterPairs(*st.sensor);
    if (st.partOfBody && st.body && st.body->state_->inWorld) {
        RefilterPairs(*st.body->state_->body);
        st.body->state_->body->activate(true);
    }
}

void PhysicsWorld::RefilterPairs(btCollisionObject& o) {
    btBroadphaseProxy* proxy = o.getBroadphaseHandle();
    if (!proxy) return;
    struct Refilter : btBroadphaseAabbCallback {
        Refilter(btBroadphaseProxy* self_, detail::WorldImpl& impl_) : self(self_), impl(impl_) {}
        bool process(const btBroadphaseProxy* p) override {
            if (p == self) return true;
            auto* other = const_cast<btBroadphaseProxy*>(p);
            btOverlappingPairCache& cache = *impl.broadphase.getOverlappingPairCache();
            if (impl.filter.needBroadphaseCollision(self, other))
                cache.addOverlappingPair(self, other);  // nothing when already there
            else if (cache.findPair(self, other))
                cache.removeOverlappingPair(self, other, &impl.dispatcher);
            return true;
        }
        btBroadphaseProxy* self;
        detail::WorldImpl& impl;
    } refilter(proxy, *impl_);
    impl_->broadphase.aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, refilter);
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
    return ignoredPairs_.count(KeyOf(a, b)) > 0;
}

void PhysicsWorld::WakeAll() {
    for (Rigidbody* rb : bodies_)
        if (rb->state_->inWorld && !rb->isKinematic()) rb->state_->body->activate(true);
}

bool PhysicsWorld::CollidersInteract(const Collider& a, const Collider& b) const {
    if (&a == &b) return false;
    const Rigidbody* ra = a.state_->body;
    if (ra && ra == b.state_->body) return false;
    // A controller carries the colliders below it.
    if (a.state_->tag.controller && b.transform().IsChildOf(a.transform())) return false;
    if (b.state_->tag.controller && a.transform().IsChildOf(b.transform())) return false;
    const int la = a.gameObject().layer(), lb = b.gameObject().layer();
    NBA_ASSERT(la >= 0 && la <= 31);
    if ((layerCollides_[la] & detail::LayerBit(lb)) == 0) return false;
    return ignoredPairs_.empty() || ignoredPairs_.count(KeyOf(a, b)) == 0;
}

bool PhysicsWorld::IsDynamic(const detail::ObjectTag& t) {
    return t.bodyObject && t.body && !t.body->isKinematic();
}

bool PhysicsWorld::ObjectsInteract(const detail::ObjectTag& a, const detail::ObjectTag& b,
                                   bool checkRules) const {
    if (a.body && a.body == b.body) return false;
    // A controller's solid capsule only blocks dynamic bodies; its shell does the reporting.
    if ((a.silent && !IsDynamic(b)) || (b.silent && !IsDynamic(a))) return false;
    if (a.sensor && b.sensor) return false;
    if (!a.trigger && !b.trigger && !IsDynamic(a) && !IsDynamic(b)) {
        // Nothing moves either in response; only a controller touching a body is reported.
        const bool controllerMeetsBody = (a.controller && b.body) || (b.controller && a.body);
        if (!controllerMeetsBody) return false;
    }
    if (!checkRules) return true;
    const Collider* ca = a.Only();
    const Collider* cb = b.Only();
    if (ca && cb) return CollidersInteract(*ca, *cb);
    return true;  // a compound body: its parts are checked one by one
}

bool PhysicsWorld::ChildShapesInteract(const btCollisionShape* a, const btCollisionShape* b) {
    const auto* ca = static_cast<const Collider*>(a ? a->getUserPointer() : nullptr);
    const auto* cb = static_cast<const Collider*>(b ? b->getUserPointer() : nullptr);
    if (!ca || !cb || !ca->state_->world) return true;
    return ca->state_->world->CollidersInteract(*ca, *cb);
}

bool PhysicsWorld::QueryAccepts(const Collider& c, int layerMask,
                                QueryTriggerInteraction triggers) const {
    if (!c.state_->world || !c.state_->shape) return false;
    if (!LayerMask::Contains(layerMask, c.gameObject().layer())) return false;
    if (c.isTrigger()) {
        if (triggers == QueryTriggerInteraction::Ignore) return false;
        if (triggers == QueryTriggerInteraction::UseGlobal && !queriesHitTriggers_) return false;
    }
    return true;
}

}  // namespace engine
