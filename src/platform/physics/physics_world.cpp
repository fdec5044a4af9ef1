// The physics world's membership (colliders, bodies) and its step, which strings the stages
// together: SyncTransforms brings Bullet up to date with what scripts moved, drag and the spin
// limit are applied, Bullet steps (its broadphase filter and near callback apply the collision
// rules of physics_world_rules.cpp and hand trigger pairs to the overlap test of
// trigger_overlap.cpp), the bodies are written back to their transforms, and RaiseContacts
// (physics_world_contacts.cpp) tells the pairs that began or ended touching. Queries and joints
// live in physics_world_queries.cpp and physics_world_joints.cpp.
#include "platform/physics/physics_world.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/core/assert.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/refusal.h"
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

btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * 0.5f;
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

Rigidbody* AsRigidbody(Component* c) {
    return c && c->kind() == Component::Kind::Rigidbody ? static_cast<Rigidbody*>(c) : nullptr;
}
Collider* AsCollider(Component* c) {
    return c && c->kind() == Component::Kind::Collider ? static_cast<Collider*>(c) : nullptr;
}

bool IsController(const Collider& c) {
    return dynamic_cast<const CharacterController*>(&c) != nullptr;
}
bool IsMesh(const Collider& c) {
    return dynamic_cast<const MeshCollider*>(&c) != nullptr;
}

}  // namespace

namespace detail {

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
        Refuse(c, "AddCollider",
               fmt::format("a triangle mesh cannot move with the non-kinematic rigidbody of "
                           "'{}'; it stays where its transform puts it.",
                           rb->name()));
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
    const btVector3 margin(detail::kTouchSlop, detail::kTouchSlop, detail::kTouchSlop);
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
    for (Collider* c : st.parts) layers |= detail::LayerBit(c->gameObject().layer());
    if (layers == 0) layers = detail::LayerBit(rb.gameObject().layer());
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

}  // namespace engine
