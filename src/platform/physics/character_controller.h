#pragma once
// CharacterController: an upright capsule moved by displacement. Move sweeps the capsule
// through the world, slides along what it hits, climbs steps up to stepOffset and keeps a
// skinWidth gap to surfaces. It blocks rigid bodies without being pushed and does not push them
// itself: OnControllerColliderHit on the controller's object reports every collider bumped, and
// a script may push bodies from there. It enters and leaves triggers like any collider.
#include <cstdint>

#include "platform/physics/collider.h"

class btCapsuleShape;

namespace engine {

enum class CollisionFlags : uint32_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return CollisionFlags(uint32_t(a) | uint32_t(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return CollisionFlags(uint32_t(a) & uint32_t(b));
}
constexpr bool HasAny(CollisionFlags set, CollisionFlags bits) {
    return (uint32_t(set) & uint32_t(bits)) != 0;
}

class CharacterController : public Collider {
public:
    CharacterController();
    ~CharacterController() override;

    // Moves by `motion` (world space, metres) and returns where the capsule touched during the
    // move. Updates isGrounded, collisionFlags and velocity.
    CollisionFlags Move(const Vector3& motion);
    // Moves horizontally at `speed` (metres per second) for one frame, with gravity; true when
    // grounded afterwards.
    bool SimpleMove(const Vector3& speed);

    bool isGrounded() const { return HasAny(flags_, CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return flags_; }
    // The displacement actually made by the last Move divided by that frame's time.
    const Vector3& velocity() const { return velocity_; }

    // Capsule: total height (caps included), radius and centre in the object's local space. The
    // capsule always stands upright.
    float height() const { return height_; }
    void set_height(float height);
    float radius() const { return radius_; }
    void set_radius(float radius);
    const Vector3& center() const { return center_; }
    void set_center(const Vector3& center);
    // Steepest walkable slope in degrees; steeper surfaces act as walls.
    float slopeLimit() const { return slopeLimit_; }
    void set_slopeLimit(float degrees);
    // Highest step the capsule climbs while walking.
    float stepOffset() const { return stepOffset_; }
    void set_stepOffset(float offset);
    // Gap kept between the capsule and surfaces.
    float skinWidth() const { return skinWidth_; }
    void set_skinWidth(float width);
    // Displacements shorter than this are not made.
    float minMoveDistance() const { return minMoveDistance_; }
    void set_minMoveDistance(float distance);

    // The capsule's centre in world space.
    Vector3 worldCenter() const;

    Bounds bounds() const override;
    Vector3 ClosestPoint(const Vector3& position) const override;
    void AppendWorldTriangles(std::vector<Vector3>& vertices,
                              std::vector<int>& indices) const override;
    bool IsStaticGeometry() const override { return false; }

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    Vector3 shapeOrigin() const override { return center_; }
    Quaternion shapeRotation() const override { return QuaternionIdentity(); }

private:
    friend class PhysicsWorld;
    enum class Pass { Up, Side, Down };
    struct Hit;
    struct SweepResult;

    void Segment(const Vector3& worldCentre, Vector3& a, Vector3& b) const;
    bool Blocks(const Collider& other) const;
    bool Standable(const Vector3& contact, const Vector3& normal, float footY) const;
    bool OnFace(const Vector3& contact, const Vector3& normal) const;
    // The surface just inside `contact` seen from above: its normal and the point hit.
    bool SurfaceBelow(const Vector3& contact, const Vector3& normal, Vector3& surface,
                      Vector3& point) const;
    SweepResult Sweep(const Vector3& from, const Vector3& to) const;
    Vector3 SlideMove(Vector3 position, const Vector3& motion, Pass pass, float footY,
                      CollisionFlags& flags, std::vector<Hit>* hits, float& travelled) const;
    Vector3 Depenetrate(Vector3 position) const;
    void Place(const Vector3& worldCentre);

    float height_ = 2.0f;
    float radius_ = 0.5f;
    Vector3 center_{0.0f};
    float slopeLimit_ = 45.0f;
    float stepOffset_ = 0.3f;
    float skinWidth_ = 0.08f;
    float minMoveDistance_ = 0.001f;
    CollisionFlags flags_ = CollisionFlags::None;
    Vector3 velocity_{0.0f};
    float fallSpeed_ = 0.0f;  // SimpleMove's own gravity
    // The capsule grown by the skin: contacts and triggers count within it.
    mutable std::unique_ptr<btCapsuleShape> sensorShape_;
};

}  // namespace engine
