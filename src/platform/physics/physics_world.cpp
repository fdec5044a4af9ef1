#include "platform/physics/physics_world.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "platform/core/assert.h"
#include "platform/core/game_object.h"
#include "platform/core/layer_mask.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/vehicle.h"

namespace engine {

using detail::FromBt;
using detail::ToBt;

namespace {

void LimitSpin(const Rigidbody& rb, btRigidBody& body) {
    const float limit = rb.maxAngularVelocity();
    const btVector3 spin = body.getAngularVelocity();
    if (std::isfinite(limit) && spin.length2() > limit * limit)
        body.setAngularVelocity(spin * (limit / spin.length()));
}

// Contact points farther apart than this are not touching (Bullet keeps points a little beyond
// contact to stay stable).
constexpr btScalar kTouchSlop = 0.01f;

btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * 0.5f;
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

// The convex shapes an object is made of, in child order (one for a plain convex shape); false
// when any is not convex (a triangle mesh).
bool ConvexParts(const btCollisionObject* o,
                 std::vector<std::pair<const btConvexShape*, btTransform>>& parts) {
    parts.clear();
    const btCollisionShape* shape = o->getCollisionShape();
    if (shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        for (int i = 0; i < compound->getNumChildShapes(); ++i) {
            const btCollisionShape* child = compound->getChildShape(i);
            if (!child->isConvex()) return false;
            parts.emplace_back(static_cast<const btConvexShape*>(child),
                               o->getWorldTransform() * compound->getChildTransform(i));
        }
        return true;
    }
    if (!shape->isConvex()) return false;
    parts.emplace_back(static_cast<const btConvexShape*>(shape), o->getWorldTransform());
    return true;
}

// Whether two convex shapes touch (within the slop that contacts use), by GJK alone: the
// distance between their cores less their margins, or inside each other.
// Distance from `p` to the box of these half extents centred on the origin.
btScalar DistanceToBox(const btVector3& p, const btVector3& half) {
    const btVector3 nearest(btClamped(p.x(), -half.x(), half.x()),
                            btClamped(p.y(), -half.y(), half.y()),
                            btClamped(p.z(), -half.z(), half.z()));
    return (p - nearest).length();
}

btScalar DistanceToSegment(const btVector3& p, const btVector3& a, const btVector3& b) {
    const btVector3 ab = b - a;
    const btScalar lengthSquared = ab.length2();
    const btScalar t =
        lengthSquared > SIMD_EPSILON ? btClamped((p - a).dot(ab) / lengthSquared, 0.0f, 1.0f) : 0;
    return (p - (a + ab * t)).length();
}

// The ends of a capsule's axis, in world space.
void CapsuleEnds(const btCapsuleShape& capsule, const btTransform& t, btVector3& a, btVector3& b) {
    btVector3 axis(0, 0, 0);
    axis[capsule.getUpAxis()] = capsule.getHalfHeight();
    a = t * axis;
    b = t * -axis;
}

// The common trigger pairs answered without GJK: spheres against spheres, capsules and boxes (a
// sight range on the ground), and a capsule with an end touching a box (a body in an area). The
// same shapes as GJK sees them: a sphere or capsule is its centre or axis grown by its radius, a
// box its inner box grown by its margin. Empty when the shapes are others.
std::optional<bool> SimpleShapesOverlap(const btConvexShape* a, const btTransform& poseA,
                                        const btConvexShape* b, const btTransform& poseB) {
    const btTransform* ta = &poseA;
    const btTransform* tb = &poseB;
    if (a->getShapeType() > b->getShapeType()) {
        std::swap(a, b);
        std::swap(ta, tb);
    }
    const int typeA = a->getShapeType(), typeB = b->getShapeType();
    if (typeA == BOX_SHAPE_PROXYTYPE) {
        const auto& box = static_cast<const btBoxShape&>(*a);
        const btTransform toBox = ta->inverse();
        const btVector3 half = box.getHalfExtentsWithoutMargin();
        if (typeB == SPHERE_SHAPE_PROXYTYPE) {
            const btScalar reach =
                static_cast<const btSphereShape&>(*b).getRadius() + box.getMargin() + kTouchSlop;
            return DistanceToBox(toBox * tb->getOrigin(), half) <= reach;
        }
        if (typeB == CAPSULE_SHAPE_PROXYTYPE) {
            const auto& capsule = static_cast<const btCapsuleShape&>(*b);
            btVector3 endA, endB;
            CapsuleEnds(capsule, *tb, endA, endB);
            const btScalar reach = capsule.getRadius() + box.getMargin() + kTouchSlop;
            if (DistanceToBox(toBox * endA, half) <= reach ||
                DistanceToBox(toBox * endB, half) <= reach)
                return true;
        }
        return std::nullopt;  // other shapes, or a capsule whose middle may still touch
    }
    if (typeA != SPHERE_SHAPE_PROXYTYPE) return std::nullopt;
    const btVector3 centre = ta->getOrigin();
    const btScalar reach = static_cast<const btSphereShape&>(*a).getRadius() + kTouchSlop;
    if (typeB == SPHERE_SHAPE_PROXYTYPE)
        return (tb->getOrigin() - centre).length() <=
               reach + static_cast<const btSphereShape&>(*b).getRadius();
    if (typeB == CAPSULE_SHAPE_PROXYTYPE) {
        const auto& capsule = static_cast<const btCapsuleShape&>(*b);
        btVector3 endA, endB;
        CapsuleEnds(capsule, *tb, endA, endB);
        return DistanceToSegment(centre, endA, endB) <= reach + capsule.getRadius();
    }
    return std::nullopt;
}

bool ConvexShapesOverlap(const btConvexShape* a, const btTransform& ta, const btConvexShape* b,
                         const btTransform& tb) {
    if (const std::optional<bool> simple = SimpleShapesOverlap(a, ta, b, tb)) return *simple;
    btGjkEpaSolver2::sResults result;
    const btVector3 guess = tb.getOrigin() - ta.getOrigin();
    if (!btGjkEpaSolver2::Distance(a, ta, b, tb, guess, result)) return true;
    return result.distance - a->getMargin() - b->getMargin() <= kTouchSlop;
}

// The answer of a trigger pair's last test, kept in the pair's spare word: an object that
// neither Bullet moves (static and kinematic ones, which have no motion state here) nor has
// been placed again since (every placement and new shape counts a revision) overlaps as it did.
// Only for pairs of two plain convex shapes, whose answer is one yes or no.
namespace trigger_memo {
constexpr uintptr_t kKept = 1, kOverlap = 2;
// Two revisions share the word with the two flags (15 bits each where pointers are 32 bits).
constexpr int kRevisionBits = int(sizeof(uintptr_t) * 8 - 2) / 2;
constexpr uintptr_t kRevisionMask = (uintptr_t(1) << kRevisionBits) - 1;

bool Keepable(const btCollisionObject* o) {
    return o->isStaticOrKinematicObject() && !o->getCollisionShape()->isCompound();
}
uintptr_t Stamp(const btCollisionObject* o0, const btCollisionObject* o1) {
    return kKept | (uintptr_t(o0->getUpdateRevisionInternal()) & kRevisionMask) << 2 |
           (uintptr_t(o1->getUpdateRevisionInternal()) & kRevisionMask) << (2 + kRevisionBits);
}
}  // namespace trigger_memo

// A trigger needs only a yes or a no. Returns false when the pair's shapes are not all convex,
// for the contact manifolds to decide.
bool TestTriggerPair(detail::FilteringDispatcher& d, btBroadphasePair& pair,
                     const btCollisionObject* o0, const btCollisionObject* o1, bool resting) {
    namespace memo = trigger_memo;
    const bool keepable = memo::Keepable(o0) && memo::Keepable(o1);
    const uintptr_t stamp = keepable ? memo::Stamp(o0, o1) : 0;
    if (keepable) {
        const auto kept = reinterpret_cast<uintptr_t>(pair.m_internalInfo1);
        if ((kept & ~memo::kOverlap) == stamp) {
            if (kept & memo::kOverlap) d.overlaps.push_back({o0, o1, -1, -1, resting});
            return true;
        }
    }
    thread_local std::vector<std::pair<const btConvexShape*, btTransform>> parts0, parts1;
    if (!ConvexParts(o0, parts0) || !ConvexParts(o1, parts1)) return false;
    const bool compound0 = o0->getCollisionShape()->isCompound();
    const bool compound1 = o1->getCollisionShape()->isCompound();
    bool any = false;
    for (size_t i = 0; i < parts0.size(); ++i)
        for (size_t k = 0; k < parts1.size(); ++k)
            if (ConvexShapesOverlap(parts0[i].first, parts0[i].second, parts1[k].first,
                                    parts1[k].second)) {
                d.overlaps.push_back(
                    {o0, o1, compound0 ? int(i) : -1, compound1 ? int(k) : -1, resting});
                any = true;
            }
    if (keepable)
        pair.m_internalInfo1 = reinterpret_cast<void*>(stamp | (any ? memo::kOverlap : 0));
    return true;
}

void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                  const btDispatcherInfo& info) {
    auto& d = static_cast<detail::FilteringDispatcher&>(dispatcher);
    const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const bool resting = !o0->isActive() && !o1->isActive();
    const detail::ObjectTag* a = detail::TagOf(o0);
    const detail::ObjectTag* b = detail::TagOf(o1);
    if (a && b && (a->trigger || b->trigger) && !pair.m_algorithm &&
        detail::WorldImpl::ObjectsInteract(d.owner, *a, *b, true) &&
        TestTriggerPair(d, pair, o0, o1, resting))
        return;
    if (resting) return;  // both at rest: Bullet would skip the pair too
    if (a && b && !detail::WorldImpl::ObjectsInteract(d.owner, *a, *b, true)) {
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

Rigidbody* AsRigidbody(Component* c) {
    return c && c->kind() == Component::Kind::Rigidbody ? static_cast<Rigidbody*>(c) : nullptr;
}
Collider* AsCollider(Component* c) {
    return c && c->kind() == Component::Kind::Collider ? static_cast<Collider*>(c) : nullptr;
}

uint64_t IdOf(const Collider& c) {
    return c.GetInstanceID();
}

bool IsController(const Collider& c) {
    return dynamic_cast<const CharacterController*>(&c) != nullptr;
}
bool IsMesh(const Collider& c) {
    return dynamic_cast<const MeshCollider*>(&c) != nullptr;
}

// Hooks go to the collider's object and, when it is another one, its rigidbody's object.
// Hooks may destroy things at once: every step checks that both colliders are still there.
template <class F>
void DeliverTo(World& world, const Ref<Collider>& receiver, const Ref<Collider>& other,
               const char* hook, F&& call) {
    Collider* r = receiver.get();
    if (!r || !other) return;
    std::vector<Ref<GameObject>> targets{Ref<GameObject>(&r->gameObject())};
    if (Rigidbody* rb = r->attachedRigidbody(); rb && &rb->gameObject() != &r->gameObject())
        targets.emplace_back(&rb->gameObject());
    for (auto& target : targets) {
        GameObject* go = target.get();
        if (!go || !go->activeInHierarchy()) continue;
        std::vector<Ref<Component>> components;
        components.reserve(go->components().size());
        for (const auto& c : go->components()) components.emplace_back(c.get());
        for (auto& ref : components) {
            Component* c = ref.get();
            if (!receiver || !other) return;
            if (!c || !c->gameObject().activeInHierarchy()) continue;
            world.Guard(*c, hook, [&] { call(*c, *other.get()); });
        }
    }
}

}  // namespace

namespace detail {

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

WorldImpl::WorldImpl(PhysicsWorld& owner)
    : dispatcher(&config, owner),
      broadphase(owner.layerCollides_),
      world(&dispatcher, &broadphase, &solver, &config),
      filter(owner) {
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    // Bodies that sleep and static colliders keep their boxes; moved ones are updated one by one.
    world.setForceUpdateAllAabbs(false);
}

WorldImpl::~WorldImpl() = default;

}  // namespace detail

// ---------------------------------------------------------------- construction

PhysicsWorld::PhysicsWorld(World& world)
    : world_(world), impl_(std::make_unique<detail::WorldImpl>(*this)) {
    std::fill(std::begin(layerCollides_), std::end(layerCollides_), ~0u);
    impl_->world.setGravity(ToBt(gravity_));
    InstallBulletRules();
}

void PhysicsWorld::InstallBulletRules() {
    // Bullet keeps these rules in process-wide variables. They are the same for every world and
    // read nothing of one, so they are set once, by the first world, not again by each.
    static const bool installed = [] {
        // Friction and bounce of two surfaces combine by their average.
        gCalculateCombinedFrictionCallback = AverageFriction;
        gCalculateCombinedRestitutionCallback = AverageRestitution;
        gCompoundChildShapePairCallback = ChildShapesInteract;
        return true;
    }();
    (void)installed;
}

PhysicsWorld::~PhysicsWorld() {
    // Normally every component has left already (the world destroys objects first); let go of
    // whatever remains so that Bullet holds nothing that is about to be freed.
    for (Vehicle* v : std::vector<Vehicle*>(vehicles_)) RemoveVehicle(*v);
    for (Joint* j : std::vector<Joint*>(joints_)) RemoveJoint(*j);
    for (Collider* c : std::vector<Collider*>(colliders_)) {
        DetachCollider(*c);
        c->state_->world = nullptr;
    }
    for (Rigidbody* rb : std::vector<Rigidbody*>(bodies_)) {
        auto& st = *rb->state_;
        if (st.inWorld) impl_->world.removeRigidBody(st.body.get());
        st.inWorld = false;
        st.world = nullptr;
    }
}

btDiscreteDynamicsWorld& PhysicsWorld::bullet() {
    return impl_->world;
}

void PhysicsWorld::set_gravity(const Vector3& g) {
    if (!IsFinite(g)) {
        Debug::LogError("Physics gravity must be a finite vector; unchanged.");
        return;
    }
    gravity_ = g;
    impl_->world.setGravity(ToBt(g));
    for (Rigidbody* rb : bodies_) {
        rb->ApplyProperties();
        if (rb->state_->inWorld && !rb->isKinematic()) rb->state_->body->activate(true);
    }
}

// ---------------------------------------------------------------- rules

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
    return detail::LayerBroadphase::GroupOf(1u << c.gameObject().layer());
}

PhysicsWorld::PairKey PhysicsWorld::KeyOf(const Collider& a, const Collider& b) {
    const uint64_t x = IdOf(a), y = IdOf(b);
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
    if ((layerCollides_[la] & (1u << lb)) == 0) return false;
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

// ---------------------------------------------------------------- membership

Rigidbody* PhysicsWorld::FindBody(const Collider& c) const {
    if (IsController(c)) return nullptr;  // a controller moves itself
    for (Transform* t = &c.transform(); t; t = t->parent())
        for (const auto& component : t->gameObject().components())
            if (Rigidbody* rb = AsRigidbody(component.get()); rb && rb->state_->world == this)
                return rb;
    return nullptr;
}

btTransform PhysicsWorld::ShapePose(const Collider& c) {
    return ToBt(c.transform().TransformPoint(c.shapeOrigin()), c.shapeRotation());
}

void PhysicsWorld::AddCollider(Collider& c) {
    auto& st = *c.state_;
    if (st.world) return;
    st.world = this;
    colliders_.push_back(&c);
    c.transform().Watch();
    AttachCollider(c, FindBody(c));
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    auto& st = *c.state_;
    if (st.world != this) return;
    DropTouches(c);
    DetachCollider(c);
    st.world = nullptr;
    std::erase(colliders_, &c);
}

void PhysicsWorld::RebuildCollider(Collider& c) {
    if (c.state_->world != this) return;
    DetachCollider(c);
    AttachCollider(c, FindBody(c));
}

void PhysicsWorld::AttachCollider(Collider& c, Rigidbody* rb) {
    auto& st = *c.state_;
    st.shapeScale = glm::abs(c.transform().lossyScale());
    st.shape = c.CreateShape(st.shapeScale);
    if (st.shape) st.shape->setUserPointer(&c);
    st.seenStamp = c.transform().changeStamp();
    st.body = rb;
    if (rb) rb->state_->colliders.push_back(&c);

    const bool mesh = IsMesh(c);
    if (mesh && rb && !rb->isKinematic() && !c.isTrigger()) {
        Debug::LogErrorf(
            "MeshCollider on '{}': a triangle mesh cannot move with the non-kinematic "
            "rigidbody of '{}'; it stays where its transform puts it.",
            c.name(), rb->name());
    }
    st.partOfBody = rb && st.shape && !c.isTrigger() && !mesh;
    if (st.partOfBody) {
        RebuildBodyShape(*rb);
    } else if (st.shape) {
        CreateStandalone(c);
    }
}

void PhysicsWorld::CreateStandalone(Collider& c) {
    auto& st = *c.state_;
    st.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *st.object;
    const auto* controller = dynamic_cast<const CharacterController*>(&c);
    o.setCollisionShape(st.shape.get());
    o.setWorldTransform(ShapePose(c));
    o.setFriction(c.friction());
    o.setRestitution(c.bounciness());
    st.tag = detail::ObjectTag{};
    st.tag.single = &c;
    st.tag.body = st.body;
    st.tag.controller = controller != nullptr;
    st.tag.silent = controller != nullptr;
    st.tag.trigger = c.isTrigger();
    o.setUserPointer(&st.tag);
    int flags = 0;
    if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    flags |= st.tag.moving() ? btCollisionObject::CF_KINEMATIC_OBJECT
                             : btCollisionObject::CF_STATIC_OBJECT;
    o.setCollisionFlags(flags);
    // Moving objects are looked at every step. Static ones (solids and triggers) only in the step
    // after they appear or move, or when something awake comes near; they rest in between.
    if (st.tag.moving())
        o.forceActivationState(DISABLE_DEACTIVATION);
    else
        WakeStatic(c);
    impl_->world.addCollisionObject(&o, LayerGroup(c), btBroadphaseProxy::AllFilter);
    if (controller && controller->sensorShape_) {
        st.sensor = std::make_unique<btCollisionObject>();
        btCollisionObject& s = *st.sensor;
        controller->sensorShape_->setUserPointer(&c);
        s.setCollisionShape(controller->sensorShape_.get());
        s.setWorldTransform(o.getWorldTransform());
        st.sensorTag = st.tag;
        st.sensorTag.silent = false;
        st.sensorTag.sensor = true;
        s.setUserPointer(&st.sensorTag);
        s.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                            btCollisionObject::CF_NO_CONTACT_RESPONSE);
        s.forceActivationState(DISABLE_DEACTIVATION);
        impl_->world.addCollisionObject(&s, LayerGroup(c), btBroadphaseProxy::AllFilter);
    }
}

void PhysicsWorld::PlaceStandalone(Collider& c, const btTransform& pose) {
    auto& st = *c.state_;
    for (btCollisionObject* o : {st.object.get(), st.sensor.get()}) {
        if (!o) continue;
        o->setWorldTransform(pose);
        impl_->world.updateSingleAabb(o);
    }
}

void PhysicsWorld::WakeStatic(Collider& c) {
    auto& st = *c.state_;
    NBA_ASSERT(st.object && st.world == this);
    st.object->forceActivationState(ACTIVE_TAG);
    if (!st.woken) wokenStatics_.push_back(&c);
    st.woken = true;
}

void PhysicsWorld::RestWokenStatics() {
    // Static objects that appeared or moved have been seen; let them rest again.
    for (Collider* c : wokenStatics_) {
        auto& st = *c->state_;
        st.woken = false;
        if (st.object && st.object->getActivationState() == ACTIVE_TAG)
            st.object->forceActivationState(ISLAND_SLEEPING);
    }
    wokenStatics_.clear();
}

void PhysicsWorld::WakeBodiesNear(const btCollisionObject& o) {
    // Bodies asleep on or against what goes would otherwise hang where it was.
    const btBroadphaseProxy* proxy = o.getBroadphaseHandle();
    if (!proxy) return;
    struct Waker : btBroadphaseAabbCallback {
        explicit Waker(const btCollisionObject& self_) : self(self_) {}
        bool process(const btBroadphaseProxy* p) override {
            auto* other = static_cast<btCollisionObject*>(p->m_clientObject);
            const detail::ObjectTag* tag = detail::TagOf(other);
            if (other != &self && tag && IsDynamic(*tag) && !other->isActive())
                other->activate(true);
            return true;
        }
        const btCollisionObject& self;
    } waker(o);
    const btVector3 margin(kTouchSlop, kTouchSlop, kTouchSlop);
    impl_->broadphase.aabbTest(proxy->m_aabbMin - margin, proxy->m_aabbMax + margin, waker);
}

void PhysicsWorld::DetachCollider(Collider& c) {
    auto& st = *c.state_;
    if (st.woken) {
        std::erase(wokenStatics_, &c);
        st.woken = false;
    }
    if (st.sensor) {
        impl_->world.removeCollisionObject(st.sensor.get());
        st.sensor.reset();
    }
    if (st.object) {
        // The object's own kind: the flag may have changed already (a solid made a trigger).
        if (!st.tag.trigger) WakeBodiesNear(*st.object);
        impl_->world.removeCollisionObject(st.object.get());
        st.object.reset();
    }
    if (Rigidbody* rb = st.body) {
        std::erase(rb->state_->colliders, &c);
        st.body = nullptr;
        if (st.partOfBody) {
            st.partOfBody = false;
            if (rb->state_->inWorld) WakeBodiesNear(*rb->state_->body);
            RebuildBodyShape(*rb);  // before the shape goes
        }
    }
    st.partOfBody = false;
    st.shape.reset();
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
    auto& st = *rb.state_;
    if (st.world) return;
    st.world = this;
    bodies_.push_back(&rb);
    rb.transform().Watch();
    st.placeholder = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, st.placeholder.get(),
                                                  btVector3(1, 1, 1));
    st.body = std::make_unique<btRigidBody>(info);
    st.tag = detail::ObjectTag{};
    st.tag.body = &rb;
    st.tag.parts = &st.parts;
    st.tag.bodyObject = true;
    st.body->setUserPointer(&st.tag);
    st.body->setSleepingThresholds(0.3f, 0.3f);
    st.seenStamp = rb.transform().changeStamp();
    // Colliders already simulated below this body now move with it.
    for (Collider* c : rb.GetComponentsInChildren<Collider>()) {
        if (c->state_->world == this && c->state_->body != &rb && FindBody(*c) == &rb) {
            DetachCollider(*c);
            AttachCollider(*c, &rb);
        }
    }
    RebuildBodyShape(rb);
    rb.ApplyPending();
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    auto& st = *rb.state_;
    if (st.world != this) return;
    for (Vehicle* v : vehicles_) v->ReleaseChassis(rb);
    TakeDownJointsOf(rb);
    if (st.inWorld) {
        WakeBodiesNear(*st.body);
        impl_->world.removeRigidBody(st.body.get());
    }
    st.inWorld = false;
    st.world = nullptr;
    std::erase(bodies_, &rb);
    if (st.movePending) std::erase(pendingMoves_, &rb);
    st.movePending = false;
    // Its colliders fall back to a parent body or become static, except those leaving with it
    // (deactivated or destroyed together): their own OnDisable is about to remove them.
    const std::vector<Collider*> colliders = st.colliders;
    for (Collider* c : colliders) {
        DetachCollider(*c);
        if (c->isActiveAndEnabled()) AttachCollider(*c, FindBody(*c));
    }
    st.colliders.clear();
    st.parts.clear();
    st.body.reset();
    st.compound.reset();
    st.placeholder.reset();
}

void PhysicsWorld::RefreshBody(Rigidbody& rb) {
    if (rb.state_->world != this) return;
    RebuildBodyShape(rb);
    // Meshes may join or leave with the kinematic flag.
    for (Collider* c : std::vector<Collider*>(rb.state_->colliders))
        if (IsMesh(*c)) RebuildCollider(*c);
}

void PhysicsWorld::RebuildBodyShape(Rigidbody& rb) {
    auto& st = *rb.state_;
    if (st.world != this) return;
    btRigidBody& body = *st.body;
    // Its joints' frames are about its centre of mass, which may move: they are made again.
    TakeDownJointsOf(rb);
    if (st.inWorld) {
        impl_->world.removeRigidBody(&body);
        st.inWorld = false;
    }
    const Transform& t = rb.transform();
    const Vector3 bodyPos = t.position();
    const Quaternion bodyRot = t.rotation();
    const Quaternion inverseRot = Inverse(bodyRot);

    st.parts.clear();
    for (Collider* c : st.colliders)
        if (c->state_->partOfBody) st.parts.push_back(c);

    // Part poses in the body's frame, and the volume-weighted centre.
    Vector3 weighted(0.0f);
    float volume = 0.0f;
    for (Collider* c : st.parts) {
        auto& cs = *c->state_;
        const Vector3 p = inverseRot * (c->transform().TransformPoint(c->shapeOrigin()) - bodyPos);
        const Quaternion q = inverseRot * c->shapeRotation();
        cs.localPose = btTransform(ToBt(q), ToBt(p));
        cs.seenStamp = c->transform().changeStamp();
        btVector3 lo, hi;
        cs.shape->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 e = hi - lo;
        const float v = std::max(float(e.x() * e.y() * e.z()), 1e-9f);
        weighted += p * v;
        volume += v;
    }
    Vector3 com = volume > 0.0f ? weighted / volume : Vec3::zero;
    if (rb.customCenterOfMass_) com = *rb.customCenterOfMass_;
    st.centerOfMass = com;

    btCollisionShape* shape = st.placeholder.get();
    st.compound.reset();
    if (st.parts.size() == 1) {
        auto& cs = *st.parts[0]->state_;
        const btTransform local = cs.localPose;
        const bool aligned =
            local.getRotation().angleShortestPath(btQuaternion::getIdentity()) < 1e-4f &&
            (local.getOrigin() - ToBt(com)).length2() < 1e-10f;
        if (aligned) shape = cs.shape.get();
    }
    if (shape == st.placeholder.get() && !st.parts.empty()) {
        st.compound = std::make_unique<btCompoundShape>(true, int(st.parts.size()));
        for (Collider* c : st.parts) {
            btTransform local = c->state_->localPose;
            local.setOrigin(local.getOrigin() - ToBt(com));
            st.compound->addChildShape(local, c->state_->shape.get());
        }
        shape = st.compound.get();
    }
    body.setCollisionShape(shape);
    st.tag.compound = st.compound != nullptr;
    if (!st.parts.empty()) {
        body.setFriction(st.parts[0]->friction());
        body.setRestitution(st.parts[0]->bounciness());
    }
    const btTransform pose =
        ToBt(bodyPos, bodyRot) * btTransform(btQuaternion::getIdentity(), ToBt(com));
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    st.seenStamp = t.changeStamp();
    st.previousPosition = st.currentPosition = bodyPos;
    st.previousRotation = st.currentRotation = bodyRot;
    rb.ApplyProperties();
    // The body sits in the broadphase with the layers of its parts (its own without parts).
    uint32_t layers = 0;
    for (Collider* c : st.parts) layers |= 1u << c->gameObject().layer();
    if (layers == 0) layers = 1u << rb.gameObject().layer();
    impl_->world.addRigidBody(&body, detail::LayerBroadphase::GroupOf(layers),
                              btBroadphaseProxy::AllFilter);
    st.inWorld = true;
    // addRigidBody puts a static body to sleep and resets gravity; settle both again.
    rb.ApplyProperties();
}

// ---------------------------------------------------------------- the step

int PhysicsWorld::broadphasePairCount() const {
    return impl_->broadphase.getOverlappingPairCache()->getNumOverlappingPairs();
}

int PhysicsWorld::activeRigidbodyCount() const {
    int n = 0;
    for (const Rigidbody* rb : bodies_)
        if (rb->state_->inWorld && !rb->isKinematic() && rb->state_->body->isActive()) ++n;
    return n;
}

void PhysicsWorld::SyncTransforms() {
    // Only what moved since the last sync is looked at: the transforms of colliders and bodies
    // that changed (the world keeps the list) and the bodies with a MovePosition or MoveRotation
    // waiting.
    if (pendingMoves_.empty() && !world_.anyTransformMoved()) return;
    world_.TakeMovedTransforms(moved_);
    std::vector<Rigidbody*> pending;
    pending.swap(pendingMoves_);
    for (Rigidbody* rb : pending) {
        rb->state_->movePending = false;
        SyncBodyFromTransform(*rb);
    }
    for (Transform* t : moved_)
        if (t) SyncMoved(*t);
    moved_.clear();
}

void PhysicsWorld::SyncMoved(Transform& t) {
    const auto& components = t.gameObject().components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component* component = components[i].get();
        if (Rigidbody* rb = AsRigidbody(component)) {
            if (rb->state_->world == this) SyncBodyFromTransform(*rb);
        } else if (Collider* c = AsCollider(component)) {
            auto& st = *c->state_;
            if (st.world != this) continue;
            if (st.partOfBody && st.body)
                SyncBodyFromTransform(*st.body);
            else
                SyncColliderFromTransform(*c);
        }
    }
}

void PhysicsWorld::NoteMovePending(Rigidbody& rb) {
    if (rb.state_->movePending) return;
    rb.state_->movePending = true;
    pendingMoves_.push_back(&rb);
}

void PhysicsWorld::SyncBodyFromTransform(Rigidbody& rb) {
    auto& st = *rb.state_;
    if (!st.inWorld) return;
    btRigidBody& body = *st.body;
    Transform& t = rb.transform();

    if (st.movePosition || st.moveRotation) {
        // A script that also moved the transform since the last step teleported the body: the
        // part of the pose the move leaves alone comes from there, not from the old pose.
        const bool teleported = t.changeStamp() != st.seenStamp;
        const Vector3 p = st.movePosition.value_or(teleported ? t.position() : rb.position());
        const Quaternion q =
            Normalize(st.moveRotation.value_or(teleported ? t.rotation() : rb.rotation()));
        st.movePosition.reset();
        st.moveRotation.reset();
        const btTransform pose =
            ToBt(p, q) * btTransform(btQuaternion::getIdentity(), ToBt(st.centerOfMass));
        body.setWorldTransform(pose);
        if (!rb.isKinematic()) {
            body.setInterpolationWorldTransform(pose);
            body.activate(true);
        }
        t.SetPositionAndRotation(p, q);
        st.currentPosition = p;
        st.currentRotation = q;
        MarkBodySeen(rb);
        return;
    }

    bool partsChanged = false;
    for (Collider* c : st.parts) {
        auto& cs = *c->state_;
        if (c->transform().changeStamp() == cs.seenStamp) continue;
        // Rescaled, or moved out from under this body: the part is built again, and the body
        // with it (which brings the body up to date with its transform as well).
        if (glm::abs(c->transform().lossyScale()) != cs.shapeScale || FindBody(*c) != &rb) {
            RebuildCollider(*c);
            return;
        }
        partsChanged = true;
    }
    if (t.changeStamp() == st.seenStamp && !partsChanged) return;

    // A script moved the body or one of its parts.
    const Vector3 p = t.position();
    const Quaternion q = t.rotation();
    if (partsChanged) {
        const Quaternion inverseRot = Inverse(q);
        for (Collider* c : st.parts) {
            const Vector3 lp = inverseRot * (c->transform().TransformPoint(c->shapeOrigin()) - p);
            const Quaternion lq = inverseRot * c->shapeRotation();
            const btTransform& old = c->state_->localPose;
            if ((old.getOrigin() - ToBt(lp)).length2() > 1e-10f ||
                old.getRotation().angleShortestPath(ToBt(lq)) > 1e-4f) {
                RebuildBodyShape(rb);
                return;
            }
        }
    }
    const btTransform pose =
        ToBt(p, q) * btTransform(btQuaternion::getIdentity(), ToBt(st.centerOfMass));
    body.setWorldTransform(pose);
    if (!rb.isKinematic()) {
        body.setInterpolationWorldTransform(pose);
        body.activate(true);
        st.previousPosition = p;
        st.previousRotation = q;
    }
    st.currentPosition = p;
    st.currentRotation = q;
    impl_->world.updateSingleAabb(&body);
    MarkBodySeen(rb);
}

void PhysicsWorld::MarkBodySeen(Rigidbody& rb) {
    auto& st = *rb.state_;
    st.seenStamp = rb.transform().changeStamp();
    for (Collider* c : st.colliders) {
        auto& cs = *c->state_;
        // Triggers and meshes that ride on the body follow its transform.
        if (cs.object) PlaceStandalone(*c, ShapePose(*c));
        cs.seenStamp = c->transform().changeStamp();
    }
}

void PhysicsWorld::SyncColliderFromTransform(Collider& c) {
    auto& st = *c.state_;
    if (!st.object) return;
    const Transform& t = c.transform();
    if (t.changeStamp() == st.seenStamp) return;
    const bool reattach = FindBody(c) != st.body;
    const bool rescaled = !IsController(c) && glm::abs(t.lossyScale()) != st.shapeScale;
    if (reattach || rescaled) {
        RebuildCollider(c);
        return;
    }
    // A static solid that moves leaves what rested on it and meets what it is moved into; Bullet
    // would wake neither, since a static object never joins a sleeping body's island.
    const bool staticSolid = !st.tag.moving() && !st.tag.trigger;
    if (staticSolid) WakeBodiesNear(*st.object);
    PlaceStandalone(c, ShapePose(c));
    if (!st.tag.moving()) WakeStatic(c);  // seen by the next step
    if (staticSolid) WakeBodiesNear(*st.object);
    st.seenStamp = t.changeStamp();
}

void PhysicsWorld::PhysicsStep(float dt) {
    if (!(dt > 0.0f)) return;
    lastStep_ = dt;
    SyncTransforms();
    MakePendingJoints();
    for (Rigidbody* rb : bodies_) {
        auto& st = *rb->state_;
        if (!st.inWorld) continue;
        btRigidBody& body = *st.body;
        st.preStepVelocity = FromBt(body.getLinearVelocity());
        if (rb->isKinematic() || !body.isActive()) continue;
        // Drag: v' = v / (1 + drag dt) each step.
        if (rb->drag() > 0.0f)
            body.setLinearVelocity(body.getLinearVelocity() / (1.0f + rb->drag() * dt));
        if (rb->angularDrag() > 0.0f)
            body.setAngularVelocity(body.getAngularVelocity() / (1.0f + rb->angularDrag() * dt));
        LimitSpin(*rb, body);
    }
    for (Vehicle* v : vehicles_) v->PrepareStep(*this);
    impl_->world.stepSimulation(dt, 0, dt);
    // Torques given for this step have just been integrated.
    for (Rigidbody* rb : bodies_)
        if (rb->state_->inWorld && !rb->isKinematic()) LimitSpin(*rb, *rb->state_->body);
    RestWokenStatics();
    WriteBodiesToTransforms();
    RaiseContacts();
}

float PhysicsWorld::SmoothingAlpha(float extraTime) const {
    const double acc = world_.time().fixedAccumulator + extraTime;
    return Mathf::Clamp01(float(acc / std::max(lastStep_, 1e-6f)));
}

void PhysicsWorld::Input() {
    // No step will run this frame: move interpolated bodies on by the frame's time.
    const TimeState& time = world_.time();
    if (time.fixedDeltaTime <= 0.0f || time.timeScale <= 0.0f) return;
    if (TimeState::StepDue(time.fixedAccumulator + time.deltaTime, time.fixedDeltaTime)) return;
    UpdateSmoothedPoses(SmoothingAlpha(time.deltaTime));
}

void PhysicsWorld::UpdateSmoothedPoses(float alpha) {
    for (Rigidbody* rb : bodies_) {
        auto& st = *rb->state_;
        if (!st.inWorld || !st.smoothing || rb->isKinematic()) continue;
        Vector3 p = st.currentPosition;
        Quaternion q = st.currentRotation;
        if (rb->interpolation() == RigidbodyInterpolation::Interpolate) {
            p = LerpUnclamped(st.previousPosition, st.currentPosition, alpha);
            q = Slerp(st.previousRotation, st.currentRotation, alpha);
        } else if (rb->interpolation() == RigidbodyInterpolation::Extrapolate) {
            const float ahead = alpha * lastStep_;
            p = st.currentPosition + FromBt(st.body->getLinearVelocity()) * ahead;
            const Vector3 w = FromBt(st.body->getAngularVelocity());
            const float angle = Magnitude(w) * ahead;
            if (angle > 1e-6f) q = Normalize(AngleAxis(angle * Mathf::Rad2Deg, Normalize(w)) * q);
        }
        rb->transform().SetPositionAndRotation(p, q);
        MarkBodySeen(*rb);
    }
}

void PhysicsWorld::WriteBodiesToTransforms() {
    const bool lastStepOfFrame = !TimeState::StepDue(world_.time().fixedAccumulator, lastStep_);
    for (Rigidbody* rb : bodies_) {
        auto& st = *rb->state_;
        if (!st.inWorld || rb->isKinematic()) continue;
        btRigidBody& body = *st.body;
        const bool smooth = rb->interpolation() != RigidbodyInterpolation::None;
        const bool active = body.isActive();
        if (!active && !(smooth && st.smoothing)) continue;
        const btTransform pose = body.getWorldTransform() *
                                 btTransform(btQuaternion::getIdentity(), ToBt(-st.centerOfMass));
        st.previousPosition = st.currentPosition;
        st.previousRotation = st.currentRotation;
        st.currentPosition = FromBt(pose.getOrigin());
        st.currentRotation = Normalize(FromBt(pose.getRotation()));
        st.smoothing = smooth && active;
        if (!st.smoothing) {
            // Not smoothed, or it just fell asleep: show where it is.
            st.previousPosition = st.currentPosition;
            st.previousRotation = st.currentRotation;
        }
        // Smoothed bodies get their pose after the frame's last step, below.
        if (!st.smoothing || !lastStepOfFrame) {
            rb->transform().SetPositionAndRotation(st.currentPosition, st.currentRotation);
            MarkBodySeen(*rb);
        }
    }
    if (lastStepOfFrame) UpdateSmoothedPoses(SmoothingAlpha(0.0f));
}

// ---------------------------------------------------------------- contacts

void PhysicsWorld::RaiseContacts() {
    // Pairs seen touching this step are stamped with the step's generation; pairs not seen
    // again have separated. Only new pairs collect their contact points.
    struct Fresh {
        PairKey key;
        Ref<Collider> a;
        Ref<Collider> b;
        bool trigger;
        std::vector<ContactPoint> points;  // normals towards a
    };
    constexpr size_t kNone = SIZE_MAX;
    const uint64_t generation = ++touchGeneration_;
    std::vector<Fresh> enters;
    std::unordered_map<PairKey, size_t, PairHash> freshIndex;
    std::vector<Touch> exits;
    // Notes that c0 and c1 touch in this step. Returns the pair's entry in `enters` when it
    // began touching now (its contact points are wanted), else kNone. A pair of bodies at rest
    // that is known from before is still touching as it was.
    // `checked`: the pair's rules were asked in this step already (a trigger pair of two single
    // colliders, before its test).
    const auto notePair = [&](Collider& c0, Collider& c1, bool resting,
                              bool checked = false) -> size_t {
        const PairKey key = KeyOf(c0, c1);
        const bool trigger = c0.isTrigger() || c1.isTrigger();
        auto it = touches_.find(key);
        if (resting && it != touches_.end() && it->second.trigger == trigger) {
            it->second.seen = generation;
            return kNone;
        }
        if (!checked && !CollidersInteract(c0, c1)) return kNone;
        if (it != touches_.end() && it->second.trigger == trigger) {
            it->second.seen = generation;
            const auto f = freshIndex.find(key);
            return f == freshIndex.end() ? kNone : f->second;
        }
        Collider& a = IdOf(c0) == key.a ? c0 : c1;
        Collider& b = &a == &c0 ? c1 : c0;
        if (it == touches_.end()) {
            touches_.emplace(key, Touch{Ref<Collider>(&a), Ref<Collider>(&b), trigger, generation});
        } else {
            // It became or stopped being a trigger pair: the old kind ends, the new begins.
            if (it->second.trigger) exits.push_back(it->second);
            it->second = Touch{Ref<Collider>(&a), Ref<Collider>(&b), trigger, generation};
        }
        freshIndex.emplace(key, enters.size());
        enters.push_back({key, &a, &b, trigger, {}});
        return enters.size() - 1;
    };
    // Trigger pairs tested for overlap only.
    std::vector<detail::TriggerOverlap>& overlaps = impl_->dispatcher.overlaps;
    for (const detail::TriggerOverlap& o : overlaps) {
        const detail::ObjectTag* t0 = detail::TagOf(o.object0);
        const detail::ObjectTag* t1 = detail::TagOf(o.object1);
        Collider* c0 = t0 ? t0->ColliderAt(o.child0) : nullptr;
        Collider* c1 = t1 ? t1->ColliderAt(o.child1) : nullptr;
        if (c0 && c1) notePair(*c0, *c1, o.resting, o.child0 < 0 && o.child1 < 0);
    }
    overlaps.clear();
    btDispatcher& dispatcher = impl_->dispatcher;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const detail::ObjectTag* t0 = detail::TagOf(m->getBody0());
        const detail::ObjectTag* t1 = detail::TagOf(m->getBody1());
        if (!t0 || !t1 || t0->silent || t1->silent) continue;
        // Simple shapes on both sides: every point belongs to the one pair, noted once. Compound
        // bodies touch with several parts, each point naming its own pair.
        const bool simple = !t0->compound && !t1->compound;
        const bool resting = simple && !m->getBody0()->isActive() && !m->getBody1()->isActive();
        bool noted = false;
        size_t fresh = kNone;
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            if (p.getDistance() > kTouchSlop) continue;
            Collider* c0 = t0->ColliderAt(p.m_index0);
            Collider* c1 = t1->ColliderAt(p.m_index1);
            if (!c0 || !c1) continue;
            if (!simple || !noted) fresh = notePair(*c0, *c1, resting);
            noted = true;
            // Only the points of a solid pair that began touching now are wanted.
            if (fresh == kNone || enters[fresh].trigger) {
                if (simple) break;
                continue;
            }
            const bool c0IsA = IdOf(*c0) < IdOf(*c1);
            ContactPoint cp;
            cp.point = FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
            const Vector3 towards0 = FromBt(p.m_normalWorldOnB);  // from body 1 towards body 0
            cp.normal = c0IsA ? towards0 : -towards0;
            cp.separation = float(p.getDistance());
            cp.thisCollider = c0IsA ? c0 : c1;
            cp.otherCollider = c0IsA ? c1 : c0;
            enters[fresh].points.push_back(cp);
        }
    }
    for (auto it = touches_.begin(); it != touches_.end();) {
        if (it->second.seen == generation) {
            ++it;
            continue;
        }
        if (it->second.trigger) exits.push_back(it->second);
        it = touches_.erase(it);
    }

    const auto exit = [](Component& c, Collider& o) { c.OnTriggerExit(o); };
    for (Touch& t : exits) {
        if (t.aEntered) DeliverTo(world_, t.a, t.b, "OnTriggerExit", exit);
        if (t.bEntered) DeliverTo(world_, t.b, t.a, "OnTriggerExit", exit);
    }
    // Hooks may remove colliders of pairs whose enter is still to come: a side hears the enter
    // only while its pair is still there, and is marked before, so that a removal from within
    // its own hook ends with the matching exit.
    const auto tell = [this](const Fresh& e, bool sideA) {
        auto it = touches_.find(e.key);
        if (it == touches_.end()) return false;
        (sideA ? it->second.aEntered : it->second.bEntered) = true;
        return true;
    };
    for (Fresh& e : enters) {
        if (e.trigger) {
            const auto enter = [](Component& c, Collider& o) { c.OnTriggerEnter(o); };
            if (tell(e, true)) DeliverTo(world_, e.a, e.b, "OnTriggerEnter", enter);
            if (tell(e, false)) DeliverTo(world_, e.b, e.a, "OnTriggerEnter", enter);
            continue;
        }
        if (!e.a || !e.b) continue;
        const Vector3 va = VelocityOf(*e.a), vb = VelocityOf(*e.b);
        Collision forA = Describe(*e.b, vb - va);
        forA.contacts = e.points;
        Collision forB = Describe(*e.a, va - vb);
        forB.contacts = e.points;
        for (ContactPoint& cp : forB.contacts) {
            cp.normal = -cp.normal;
            std::swap(cp.thisCollider, cp.otherCollider);
        }
        if (tell(e, true))
            DeliverTo(world_, e.a, e.b, "OnCollisionEnter",
                      [&](Component& c, Collider&) { c.OnCollisionEnter(forA); });
        if (tell(e, false))
            DeliverTo(world_, e.b, e.a, "OnCollisionEnter",
                      [&](Component& c, Collider&) { c.OnCollisionEnter(forB); });
    }
}

Collision PhysicsWorld::Describe(Collider& other, const Vector3& relativeVelocity) {
    Collision c;
    c.collider = &other;
    c.gameObject = &other.gameObject();
    c.rigidbody = other.attachedRigidbody();
    c.transform = &other.transform();
    c.relativeVelocity = relativeVelocity;
    return c;
}

Vector3 PhysicsWorld::VelocityOf(const Collider& c) const {
    if (const auto* cc = dynamic_cast<const CharacterController*>(&c)) return cc->velocity();
    if (const Rigidbody* rb = c.state_->body) return rb->state_->preStepVelocity;
    return Vec3::zero;
}

void PhysicsWorld::DropTouches(Collider& c) {
    const uint64_t id = IdOf(c);
    std::vector<Ref<Collider>> remaining;
    for (auto it = touches_.begin(); it != touches_.end();) {
        if (it->first.a == id || it->first.b == id) {
            const bool leavingIsA = it->first.a == id;
            const bool otherEntered = leavingIsA ? it->second.bEntered : it->second.aEntered;
            if (it->second.trigger && otherEntered)
                remaining.push_back(leavingIsA ? it->second.b : it->second.a);
            it = touches_.erase(it);
        } else {
            ++it;
        }
    }
    // The side that stays hears the exit; the one leaving is already gone from its scene. A side
    // whose own scene is unloading (or whose world ends) goes too and is told nothing.
    const Ref<Collider> leaving(&c);
    for (auto& r : remaining) {
        if (r && world_.GoingWithItsScene(r->gameObject())) continue;
        DeliverTo(world_, r, leaving, "OnTriggerExit",
                  [](Component& comp, Collider& o) { comp.OnTriggerExit(o); });
    }
}

}  // namespace engine
