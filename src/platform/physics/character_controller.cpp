#include "platform/physics/character_controller.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/hook_delivery.h"
#include "platform/core/log.h"
#include "platform/core/refusal.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_geometry.h"

namespace engine {

using detail::FromBt;
using detail::ToBt;

namespace {

constexpr int kSlideIterations = 5;
constexpr float kMinStep = 1e-5f;
// Contact normals steeper than this (y below it) face down: a ceiling.
constexpr float kCeilingY = -0.3f;
// How far above the step offset a climbed step may end (rounding of the sweeps).
constexpr float kStepTolerance = 0.01f;

}  // namespace

struct CharacterController::Hit {
    Ref<Collider> collider;
    Vector3 point;
    Vector3 normal;
    float moveLength;
};

struct CharacterController::SweepResult {
    bool hit = false;
    float distance = 0.0f;  // along the sweep, to the first contact
    Vector3 normal{0.0f};
    Vector3 point{0.0f};
    Collider* collider = nullptr;
};

CharacterController::CharacterController() = default;
CharacterController::~CharacterController() = default;

// ---------------------------------------------------------------- settings

void CharacterController::set_height(float height) {
    NBA_REFUSE_IF(!shape_geometry::Positive(height), "height must be positive, got {}.", height);
    height_ = height;
    ShapeChanged();
}

void CharacterController::set_radius(float radius) {
    NBA_REFUSE_IF(!shape_geometry::Positive(radius), "radius must be positive, got {}.", radius);
    radius_ = radius;
    ShapeChanged();
}

void CharacterController::set_center(const Vector3& center) {
    if (!Usable(center, "center")) return;
    center_ = center;
    ShapeChanged();
}

void CharacterController::set_slopeLimit(float degrees) {
    if (Usable(degrees, "slope limit")) slopeLimit_ = Mathf::Clamp(degrees, 0.0f, 180.0f);
}
void CharacterController::set_stepOffset(float offset) {
    if (Usable(offset, "step offset")) stepOffset_ = std::max(0.0f, offset);
}
void CharacterController::set_skinWidth(float width) {
    if (!Usable(width, "skin width")) return;
    skinWidth_ = std::max(0.0001f, width);
    ShapeChanged();
}
void CharacterController::set_minMoveDistance(float distance) {
    if (Usable(distance, "min move distance")) minMoveDistance_ = std::max(0.0f, distance);
}

// ---------------------------------------------------------------- shape

Vector3 CharacterController::worldCenter() const {
    return transform().TransformPoint(center_);
}

void CharacterController::Segment(const Vector3& c, Vector3& a, Vector3& b) const {
    const float half = std::max(0.0f, 0.5f * height_ - radius_);
    a = c - Vec3::up * half;
    b = c + Vec3::up * half;
}

Bounds CharacterController::bounds() const {
    const Vector3 c = worldCenter();
    const float halfHeight = std::max(0.5f * height_, radius_);
    return Bounds(c, Vector3(2.0f * radius_, 2.0f * halfHeight, 2.0f * radius_));
}

Vector3 CharacterController::ClosestPoint(const Vector3& position) const {
    Vector3 a, b;
    Segment(worldCenter(), a, b);
    const Vector3 q = shape_geometry::ClosestPointOnSegment(position, a, b);
    const Vector3 d = position - q;
    const float len = Magnitude(d);
    return len <= radius_ ? position : q + d * (radius_ / len);
}

void CharacterController::AppendWorldTriangles(std::vector<Vector3>& vertices,
                                               std::vector<int>& indices) const {
    Vector3 a, b;
    Segment(worldCenter(), a, b);
    shape_geometry::AppendCapsule(a, b, radius_, vertices, indices);
}

std::unique_ptr<btCollisionShape> CharacterController::CreateShape(const Vector3&) const {
    NBA_REFUSE_IF_RETURN(!shape_geometry::Positive(radius_) || !shape_geometry::Positive(height_),
                         nullptr, "radius and height must be positive.");
    const float cylinder = std::max(0.0f, height_ - 2.0f * radius_);
    sensorShape_ = std::make_unique<btCapsuleShape>(radius_ + skinWidth_, cylinder);
    return std::make_unique<btCapsuleShape>(radius_, cylinder);
}

// ---------------------------------------------------------------- moving

bool CharacterController::Blocks(const Collider& other) const {
    if (&other == this || other.isTrigger() || !other.state_->world || !other.state_->shape)
        return false;
    // Colliders on the controller's own object and below it travel with it.
    if (other.transform().IsChildOf(transform())) return false;
    return state_->world->CollidersInteract(*this, other);
}

CharacterController::SweepResult CharacterController::Sweep(const Vector3& from,
                                                            const Vector3& to) const {
    SweepResult out;
    const float length = Distance(from, to);
    if (length < kMinStep) return out;
    const detail::ColliderFilter accept = [this](const Collider& c) { return Blocks(c); };
    detail::SweepCollector collector(accept);
    state_->world->bullet().convexSweepTest(static_cast<btConvexShape*>(state_->shape.get()),
                                            ToBt(from, QuaternionIdentity()),
                                            ToBt(to, QuaternionIdentity()), collector);
    if (!collector.found) return out;
    out.hit = true;
    out.distance = collector.best.fraction * length;
    out.normal = collector.best.normal;
    // Bullet's sweep normal faces the swept capsule; make sure of it.
    if (Dot(out.normal, to - from) > 0.0f) out.normal = -out.normal;
    out.point = collector.point;
    out.collider = collector.best.collider;
    return out;
}

Vector3 CharacterController::SlideMove(Vector3 position, const Vector3& motion, Pass pass,
                                       float footY, CollisionFlags& flags, std::vector<Hit>* hits,
                                       float& travelled) const {
    const float walkable = std::cos(slopeLimit_ * Mathf::Deg2Rad) - 1e-4f;
    const Vector3 intended = Normalize(motion);
    Vector3 remaining = motion;
    for (int i = 0; i < kSlideIterations; ++i) {
        const float length = Magnitude(remaining);
        if (length < kMinStep) break;
        const Vector3 dir = remaining / length;
        // Look a skin further so that a surface just beyond the end still keeps its gap.
        const SweepResult s = Sweep(position, position + dir * (length + skinWidth_));
        if (!s.hit) {
            position += remaining;
            travelled += length;
            break;
        }
        // Stop where the gap along the surface normal is the skin width, backing off a little
        // when already closer than that.
        const float facing = std::max(-Dot(dir, s.normal), 0.05f);
        const float move = Mathf::Clamp(s.distance - skinWidth_ / facing, -skinWidth_, length);
        position += dir * move;
        travelled += std::max(move, 0.0f);
        if (hits) hits->push_back({Ref<Collider>(s.collider), s.point, s.normal, travelled});

        Vector3 n = s.normal;
        // Sideways, only the face of a ramp is walked up; the rounded bottom meeting an edge
        // is a step (climbed by Move's step-up, or not at all), not a slope.
        const bool ground = pass == Pass::Down ? Standable(s.point, n, footY)
                                               : n.y >= walkable && OnFace(s.point, n);
        if (n.y < kCeilingY) {
            if (pass != Pass::Down) flags = flags | CollisionFlags::Above;
        } else if (pass == Pass::Down && ground) {
            flags = flags | CollisionFlags::Below;
            break;  // standing: do not slide down a walkable slope
        } else if (pass == Pass::Side && ground) {
            flags = flags | CollisionFlags::Below;  // walking up a ramp
        } else {
            flags = flags | CollisionFlags::Sides;
        }
        if (pass == Pass::Side && !ground && n.y > kCeilingY) {
            // Too steep to walk: a wall, whatever the tilt of the contact.
            n.y = 0.0f;
            n = Normalize(n);
            if (SqrMagnitude(n) == 0.0f) break;
        }
        remaining = dir * (length - std::max(move, 0.0f));
        remaining -= n * Dot(remaining, n);
        if (Dot(remaining, intended) <= kMinStep) break;  // would turn back: stuck in a corner
    }
    return position;
}

bool CharacterController::Standable(const Vector3& contact, const Vector3& normal,
                                    float footY) const {
    const float walkable = std::cos(slopeLimit_ * Mathf::Deg2Rad) - 1e-4f;
    if (normal.y >= 0.999f) return true;
    if (normal.y <= 0.0f) return false;
    // A face is stood on when it is not too steep. On an edge the contact normal tilts with
    // where the capsule touches: the edge holds when the surface behind it is walkable and it
    // is no higher than a step above the ground the move started on (the feet keep the skin
    // above it).
    Vector3 surface, point;
    const bool found = SurfaceBelow(contact, normal, surface, point);
    if (found && Dot(surface, normal) > 0.999f) return normal.y >= walkable;
    return found && surface.y >= walkable &&
           point.y <= footY - skinWidth_ + stepOffset_ + kStepTolerance;
}

bool CharacterController::OnFace(const Vector3& contact, const Vector3& normal) const {
    Vector3 surface, point;
    return SurfaceBelow(contact, normal, surface, point) && Dot(surface, normal) > 0.999f;
}

bool CharacterController::SurfaceBelow(const Vector3& contact, const Vector3& normal,
                                       Vector3& surface, Vector3& point) const {
    Vector3 inwards(-normal.x, 0.0f, -normal.z);
    inwards = SqrMagnitude(inwards) > 1e-8f ? Normalize(inwards) : Vec3::zero;
    const Vector3 from = contact + inwards * 0.02f + Vec3::up * 0.1f;
    const Vector3 to = from + Vec3::down * 0.2f;
    detail::ClosestAcceptedRay ray(ToBt(from), ToBt(to),
                                   [this](const Collider& c) { return Blocks(c); });
    state_->world->bullet().rayTest(ToBt(from), ToBt(to), ray);
    if (!ray.hasHit()) return false;
    surface = FromBt(ray.m_hitNormalWorld.normalized());
    point = FromBt(ray.m_hitPointWorld);
    return true;
}

Vector3 CharacterController::Depenetrate(Vector3 position) const {
    btCollisionObject probe;
    probe.setCollisionShape(state_->shape.get());
    const detail::ColliderFilter accept = [this](const Collider& c) { return Blocks(c); };
    // Pushes the probe out of every solid it overlaps, a few rounds for corners.
    struct Push : btCollisionWorld::ContactResultCallback {
        Push(const btCollisionObject& p, const detail::ColliderFilter& a) : probe(p), accept(a) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return proxy->m_clientObject != &probe && detail::ProxyPasses(proxy, accept);
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int,
                                 int i0, const btCollisionObjectWrapper* w1, int, int i1) override {
            if (cp.getDistance() >= -1e-4f) return 0;
            const bool probeFirst = w0->getCollisionObject() == &probe;
            const btCollisionObjectWrapper* other = probeFirst ? w1 : w0;
            Collider* c = detail::ColliderOf(other->getCollisionObject(),
                                             other->getCollisionShape(), probeFirst ? i1 : i0);
            if (!c || !accept(*c)) return 0;
            // The normal on B points from B towards A.
            const Vector3 n = FromBt(cp.m_normalWorldOnB) * (probeFirst ? 1.0f : -1.0f);
            const float depth = -float(cp.getDistance());
            if (depth > deepest) {
                deepest = depth;
                push = n * depth;
            }
            return 0;
        }
        const btCollisionObject& probe;
        const detail::ColliderFilter& accept;
        float deepest = 0.0f;
        Vector3 push{0.0f};
    };
    for (int round = 0; round < 4; ++round) {
        probe.setWorldTransform(ToBt(position, QuaternionIdentity()));
        Push result(probe, accept);
        state_->world->bullet().contactTest(&probe, result);
        if (result.deepest <= 0.0f) break;
        position += result.push * 1.01f;
    }
    return position;
}

void CharacterController::Place(const Vector3& worldCentre) {
    transform().set_position(transform().position() + (worldCentre - worldCenter()));
    auto& st = *state_;
    if (st.object) st.world->PlaceStandalone(*this, ToBt(worldCentre, QuaternionIdentity()));
    st.seenStamp = transform().changeStamp();
}

CollisionFlags CharacterController::Move(const Vector3& motion) {
    NBA_REFUSE_IF_RETURN(!IsFinite(motion), flags_, "the motion must be finite.");
    if (!state_->world || !state_->shape) {
        Debug::LogErrorf("CharacterController.Move called on inactive controller '{}'.", name());
        return CollisionFlags::None;
    }
    state_->world->SyncTransforms();
    const Vector3 start = worldCenter();
    const float footY = start.y - std::max(0.5f * height_, radius_);
    if (Magnitude(motion) < minMoveDistance_) {
        velocity_ = Vec3::zero;
        return flags_;
    }
    const Vector3 moveDirection = Normalize(motion);
    const float rising = std::max(0.0f, motion.y);
    const float falling = std::max(0.0f, -motion.y);
    const Vector3 horizontal(motion.x, 0.0f, motion.z);
    const bool walking = SqrMagnitude(horizontal) > kMinStep * kMinStep;

    struct Attempt {
        Vector3 end;
        CollisionFlags flags = CollisionFlags::None;
        std::vector<Hit> hits;
        bool landed = true;       // a step ended straight down on ground that can be stood on
        bool lowObstacle = true;  // all the sideways part ran into has a top within a step
    };
    auto attempt = [&](float stepUp) {
        Attempt a;
        float travelled = 0.0f, internal = 0.0f;
        Vector3 p = Depenetrate(start);
        // Up: the rise of the motion (reported), then the step height (internal, not reported).
        if (rising > 0.0f)
            p = SlideMove(p, Vec3::up * rising, Pass::Up, footY, a.flags, &a.hits, travelled);
        float stepped = 0.0f;
        if (stepUp > 0.0f) {
            CollisionFlags ignored = CollisionFlags::None;
            const float before = p.y;
            p = SlideMove(p, Vec3::up * stepUp, Pass::Up, footY, ignored, nullptr, internal);
            stepped = p.y - before;
        }
        if (walking) {
            CollisionFlags side = CollisionFlags::None;
            const size_t firstSideHit = a.hits.size();
            p = SlideMove(p, horizontal, Pass::Side, footY, side, &a.hits, travelled);
            a.flags = a.flags | side;
            for (size_t i = firstSideHit; i < a.hits.size() && a.lowObstacle; ++i)
                a.lowObstacle = a.hits[i].normal.y < kCeilingY ||
                                Standable(a.hits[i].point, a.hits[i].normal, footY);
        }
        // Down: back over the step, plus the fall of the motion. A step that slid off an edge
        // on the way down did not land on anything.
        const float down = stepped + falling;
        if (down > 0.0f) {
            CollisionFlags landing = CollisionFlags::None;
            p = SlideMove(p, Vec3::down * down, Pass::Down, footY, landing, &a.hits, travelled);
            a.landed = stepped <= 0.0f || (HasAny(landing, CollisionFlags::Below) &&
                                           !HasAny(landing, CollisionFlags::Sides));
            a.flags = a.flags | landing;
        }
        a.end = p;
        return a;
    };
    auto across = [&](const Vector3& p) {
        return Magnitude(Vector3(p.x - start.x, 0.0f, p.z - start.z));
    };

    // Walk as asked; when that fell short, try again over what was in the way with a step up,
    // and keep the step when it lands on ground no higher than a step and gets farther. A step
    // that comes down on the level it started from has only come closer than the skin to what
    // blocked the walk: right on the way up a low step, a shake against anything higher.
    Attempt result = attempt(0.0f);
    const float wanted = Magnitude(horizontal);
    if (walking && motion.y <= 0.0f && isGrounded() && stepOffset_ > 0.0f &&
        across(result.end) < wanted - 1e-4f) {
        Attempt stepped = attempt(stepOffset_);
        const float rise = stepped.end.y - start.y;
        if (stepped.landed && rise <= stepOffset_ + kStepTolerance &&
            (result.lowObstacle || stepped.end.y > result.end.y + kStepTolerance * 0.1f) &&
            across(stepped.end) > across(result.end) + 1e-4f)
            result = std::move(stepped);
    }
    const Vector3 end = result.end;
    const CollisionFlags flags = result.flags;
    const std::vector<Hit>& hits = result.hits;
    Place(end);
    flags_ = flags;
    const float dt = Time::deltaTime();
    velocity_ = dt > 0.0f ? (end - start) / dt : Vec3::zero;

    // Report what was bumped, to the controller's own object. A hook may destroy the controller
    // or its object at once: nothing of them is reached after that.
    Ref<CharacterController> self(this);
    for (const Hit& h : hits) {
        if (!self) break;
        Collider* other = h.collider.get();
        if (!other) continue;
        ControllerColliderHit hit;
        hit.controller = this;
        hit.collider = other;
        hit.gameObject = &other->gameObject();
        hit.rigidbody = other->attachedRigidbody();
        hit.transform = &other->transform();
        hit.point = h.point;
        hit.normal = h.normal;
        hit.moveDirection = moveDirection;
        hit.moveLength = h.moveLength;
        // Ends when the controller or what it hit is gone: the hit would point at it.
        DeliverHook(
            gameObject(),
            {.hook = "OnControllerColliderHit", .receivers = HookReceivers::ActiveObject},
            [&](Component& c) { c.OnControllerColliderHit(hit); },
            [&] { return self && h.collider; });
    }
    return flags;
}

bool CharacterController::SimpleMove(const Vector3& speed) {
    NBA_REFUSE_IF_RETURN(!IsFinite(speed), isGrounded(), "the speed must be finite.");
    const float dt = Time::deltaTime();
    fallSpeed_ = isGrounded() ? 0.0f : fallSpeed_;
    if (state_->world) fallSpeed_ += state_->world->gravity().y * dt;
    Move(Vector3(speed.x, 0.0f, speed.z) * dt + Vec3::up * (fallSpeed_ * dt));
    return isGrounded();
}

}  // namespace engine
