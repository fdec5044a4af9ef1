#include "platform/physics/trigger_overlap.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/assert.h"

namespace engine::detail {

namespace {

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

// Whether two convex shapes touch (within the slop that contacts use): by plain distances for the
// simple pairs, else by GJK: the distance between their cores less their margins, or inside each
// other.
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
// The word: bit 0 kept, bit 1 overlapping, then the two objects' revisions side by side (15 bits
// each where pointers are 32 bits).
constexpr uintptr_t kKept = 1, kOverlap = 2;
constexpr int kFlagBits = 2;
constexpr int kRevisionBits = int(sizeof(uintptr_t) * 8 - kFlagBits) / 2;
constexpr uintptr_t kRevisionMask = (uintptr_t(1) << kRevisionBits) - 1;
static_assert(kFlagBits + 2 * kRevisionBits <= int(sizeof(uintptr_t) * 8));
static_assert(sizeof(void*) == sizeof(uintptr_t), "the memo lives in a pointer's word");

bool Keepable(const btCollisionObject* o) {
    return o->isStaticOrKinematicObject() && !o->getCollisionShape()->isCompound();
}
uintptr_t Stamp(const btCollisionObject* o0, const btCollisionObject* o1) {
    const uintptr_t stamp =
        kKept | (uintptr_t(o0->getUpdateRevisionInternal()) & kRevisionMask) << kFlagBits |
        (uintptr_t(o1->getUpdateRevisionInternal()) & kRevisionMask) << (kFlagBits + kRevisionBits);
    NBA_ASSERT((stamp & kOverlap) == 0);  // the revisions stay clear of the flags
    return stamp;
}
}  // namespace trigger_memo

}  // namespace

bool TestTriggerPair(btBroadphasePair& pair, const btCollisionObject* o0,
                     const btCollisionObject* o1, bool resting,
                     std::vector<TriggerOverlap>& overlaps) {
    namespace memo = trigger_memo;
    const bool keepable = memo::Keepable(o0) && memo::Keepable(o1);
    const uintptr_t stamp = keepable ? memo::Stamp(o0, o1) : 0;
    if (keepable) {
        const auto kept = reinterpret_cast<uintptr_t>(pair.m_internalInfo1);
        if ((kept & ~memo::kOverlap) == stamp) {
            if (kept & memo::kOverlap) overlaps.push_back({o0, o1, -1, -1, resting});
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
                overlaps.push_back(
                    {o0, o1, compound0 ? int(i) : -1, compound1 ? int(k) : -1, resting});
                any = true;
            }
    if (keepable)
        pair.m_internalInfo1 = reinterpret_cast<void*>(stamp | (any ? memo::kOverlap : 0));
    return true;
}

}  // namespace engine::detail
