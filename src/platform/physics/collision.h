#pragma once
// What the physics library hands to contact hooks and query callers. Pointers in these records
// are valid while the hook runs (or until the named object is destroyed).
#include <vector>

#include "platform/math/math.h"

namespace engine {

class CharacterController;
class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point{0.0f};
    // Unit normal pointing from the other collider towards the receiving one.
    Vector3 normal{0.0f};
    // Signed distance between the surfaces; negative while they interpenetrate.
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// Passed to OnCollisionEnter: everything describes the other side of the contact.
struct Collision {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;  // null when the other collider is static
    Transform* transform = nullptr;
    std::vector<ContactPoint> contacts;
    // Velocity of the other side relative to the receiver, just before the step that made contact.
    Vector3 relativeVelocity{0.0f};

    int contactCount() const { return int(contacts.size()); }
};

// Passed to OnControllerColliderHit for every collider a character controller bumps while moving.
struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};         // surface normal at the hit, facing the controller
    Vector3 moveDirection{0.0f};  // unit direction of the whole Move call
    float moveLength = 0.0f;      // distance travelled in that move before this hit
};

struct RaycastHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;  // the collider's transform
    int triangleIndex = -1;          // mesh colliders only
};

// How queries treat trigger colliders.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

}  // namespace engine
