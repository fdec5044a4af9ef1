/*
 * Stores a collider's settings and passes each effective change on to the PhysicsWorld it belongs
 * to, which rebuilds the collider. The state's world pointer decides this: while it is null,
 * setters just store the value and Raycast finds nothing. OnEnable hands the collider to the world
 * and OnDisable takes it out. Raycast works from the shape and body kept in that same state, but
 * places the shape by the current transform.
 */
#include "platform/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/refusal.h"
#include "platform/core/world.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace engine {

namespace detail {

// A user pointer on the shape wins; otherwise the object's tag finds the collider by child index,
// which tells the parts of a compound body apart. The result is null when the shape has no pointer
// and the object no tag.
Collider* ColliderOf(const btCollisionObject* object, const btCollisionShape* shape,
                     int childIndex) {
    if (shape && shape->getUserPointer()) return static_cast<Collider*>(shape->getUserPointer());
    const ObjectTag* tag = TagOf(object);
    return tag ? tag->ColliderAt(childIndex) : nullptr;
}

}  // namespace detail

Collider::Collider() : state_(std::make_unique<detail::ColliderState>()) {
    set_kind(Kind::Collider);
}

// The world has let go of the shape and object in OnDisable, before the component goes.
Collider::~Collider() = default;

void Collider::set_isTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    if (state_->world) state_->world->RebuildCollider(*this);
}

void Collider::set_friction(float friction) {
    // The finite test is separate because NaN < 0 is false and would slip through. There is no
    // upper bound.
    NBA_REFUSE_IF(!std::isfinite(friction) || friction < 0.0f,
                  "friction must be zero or more, got {}.", friction);
    friction_ = friction;
    if (state_->world) state_->world->RebuildCollider(*this);
}

void Collider::set_bounciness(float bounciness) {
    // Only non-finite values are refused; the clamp pulls the rest into range, so 1.5 becomes 1
    // and -0.2 becomes 0.
    NBA_REFUSE_IF(!std::isfinite(bounciness), "bounciness must be a number.");
    bounciness_ = Mathf::Clamp01(bounciness);
    if (state_->world) state_->world->RebuildCollider(*this);
}

// In the simulation this is the body recorded in the state; outside it the hierarchy is searched.
Rigidbody* Collider::attachedRigidbody() const {
    if (state_->world) return state_->body;
    return GetComponentInParent<Rigidbody>();
}

bool Collider::IsStaticGeometry() const {
    const Rigidbody* rb = attachedRigidbody();
    return !rb || rb->isKinematic();
}

Quaternion Collider::shapeRotation() const {
    return transform().rotation();
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    if (!state_->world || !state_->shape) return false;
    // Written as a negated >= so that a NaN distance is refused too; infinity passes and is capped
    // below.
    if (Magnitude(ray.direction) < kNormalizeEpsilon || !(maxDistance >= 0.0f)) {
        Debug::LogError(
            "Collider.Raycast: the ray needs a direction and a distance of zero or more.");
        return false;
    }
    // Bullet needs a finite end point. The hit fraction is scaled by this same reach: with an
    // infinite maxDistance, a fraction of 0.0002 gives a distance of 20.
    const float reach = std::min(maxDistance, 1.0e5f);
    const btVector3 from = detail::ToBt(ray.origin);
    const btVector3 to = detail::ToBt(ray.origin + ray.direction * reach);
    btCollisionWorld::ClosestRayResultCallback result(from, to);
    result.m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
    const btTransform pose =
        detail::ToBt(transform().TransformPoint(shapeOrigin()), shapeRotation());
    // A collider that is part of a body has no collision object of its own, yet rayTestSingle
    // wants one to report against.
    const btCollisionObject* owner = state_->object ? state_->object.get() : nullptr;
    btCollisionObject probe;  // stands in for a body's child shape
    if (!owner) {
        probe.setCollisionShape(state_->shape.get());
        probe.setWorldTransform(pose);
        owner = &probe;
    }
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to),
                                    const_cast<btCollisionObject*>(owner), state_->shape.get(),
                                    pose, result);
    if (!result.hasHit()) return false;
    // Clears whatever the caller's record held before; on a miss the record is left untouched.
    hit = RaycastHit{};
    hit.point = detail::FromBt(result.m_hitPointWorld);
    hit.normal = Normalize(detail::FromBt(result.m_hitNormalWorld));
    hit.distance = float(result.m_closestHitFraction) * reach;
    hit.collider = const_cast<Collider*>(this);
    hit.rigidbody = state_->body;
    hit.transform = &transform();
    return true;
}

void Collider::OnEnable() {
    gameObject().world().GetSubsystem<PhysicsWorld>().AddCollider(*this);
}

void Collider::OnDisable() {
    if (state_->world) state_->world->RemoveCollider(*this);
}

void Collider::OnLayerChanged() {
    // Built again: the broadphase keeps each layer's objects apart.
    if (state_->world) state_->world->RebuildCollider(*this);
}

bool Collider::Usable(const Vector3& value, const char* what) const {
    NBA_REFUSE_IF_RETURN(!IsFinite(value), false, "the {} must be a finite number; unchanged.",
                         what);
    return true;
}

// Spreads the number over three components to share the finite check. The sign is not tested, so a
// negative size passes here.
bool Collider::Usable(float value, const char* what) const {
    return Usable(Vector3(value), what);
}

void Collider::ShapeChanged() {
    if (state_->world) state_->world->RebuildCollider(*this);
}

}  // namespace engine
