#pragma once
// PhysicsWorld: the world's Bullet simulation (world.GetSubsystem<PhysicsWorld>()). Colliders,
// rigidbodies, controllers and vehicles join it while enabled. Every PhysicsStep(dt) it reads
// the transforms that scripts moved, advances Bullet by one step of dt, writes dynamic bodies
// back to their transforms and then raises the contact hooks:
//  - OnCollisionEnter on both objects when two solid colliders start touching and at least
//    one is a dynamic rigidbody, or one is a character controller and the other has a
//    rigidbody;
//  - OnTriggerEnter / OnTriggerExit on both objects when a trigger starts or stops overlapping
//    another collider (a collider that is disabled, deactivated or destroyed while inside
//    raises the exit on the side that remains).
// Hooks go to every component of the collider's object and, when different, of its
// rigidbody's object.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/subsystem.h"
#include "platform/math/math.h"
#include "platform/physics/collision.h"

class btCollisionObject;
class btCollisionShape;
class btDiscreteDynamicsWorld;
class btTransform;

namespace engine {

class CharacterController;
class Collider;
class Joint;
class Rigidbody;
class Transform;
class Vehicle;
class World;

namespace detail {
struct WorldImpl;
struct ObjectTag;
}  // namespace detail

class PhysicsWorld final : public Subsystem {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    void Input() override;
    void PhysicsStep(float fixedDeltaTime) override;

    // ---- settings
    Vector3 gravity() const { return gravity_; }
    void set_gravity(const Vector3& g);
    // Whether queries with QueryTriggerInteraction::UseGlobal hit triggers (default true).
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void set_queriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

    // The 32 x 32 layer collision matrix (symmetric; every pair collides by default).
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;
    // Contacts and trigger overlaps between two particular colliders.
    void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool GetIgnoreCollision(const Collider& a, const Collider& b) const;

    // ---- queries (see Physics for the conventions)
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit,
                 float maxDistance, int layerMask, QueryTriggerInteraction triggers);
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                       float maxDistance, int layerMask,
                                       QueryTriggerInteraction triggers);
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit* hit,
                    float maxDistance, int layerMask, QueryTriggerInteraction triggers);
    bool CheckSphere(const Vector3& position, float radius, int layerMask,
                     QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, int layerMask,
                                         QueryTriggerInteraction triggers);

    // Brings the simulation up to date with transforms that scripts moved (queries do this
    // themselves).
    void SyncTransforms();

    // ---- counts, for tests and tools
    int colliderCount() const { return int(colliders_.size()); }
    int rigidbodyCount() const { return int(bodies_.size()); }
    int activeRigidbodyCount() const;
    size_t ignoredPairCount() const { return ignoredPairs_.size(); }
    // Pairs of objects whose boxes overlap and that the rules let meet: what the broadphase
    // holds and every step looks at.
    int broadphasePairCount() const;
    // Joints enabled, and constraints in the simulation now.
    int jointCount() const { return int(joints_.size()); }
    int liveConstraintCount() const;
    const std::vector<Vehicle*>& vehicles() const { return vehicles_; }

    // The Bullet world, for the library's own components and the debug drawer.
    btDiscreteDynamicsWorld& bullet();

private:
    static void InstallBulletRules();
    bool queriesHitTriggers_ = true;
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterController;
    friend class Vehicle;
    friend class Joint;
    friend struct detail::WorldImpl;

    struct PairKey {
        uint64_t a, b;
        bool operator==(const PairKey&) const = default;
    };
    struct PairHash {
        size_t operator()(const PairKey& k) const {
            return std::hash<uint64_t>()(k.a * 0x9E3779B97F4A7C15ull ^ k.b);
        }
    };
    struct Touch {
        Ref<Collider> a, b;
        bool trigger = false;
        uint64_t seen = 0;  // the last step that found the pair touching
        // Which sides have heard the enter: only they hear the exit. A hook may remove a
        // collider before the other side's enter is due; that side then hears neither.
        bool aEntered = false, bEntered = false;
    };

    // ---- membership (called by the components)
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void RebuildCollider(Collider& c);  // size, centre, material or trigger flag changed
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    void RefreshBody(Rigidbody& rb);  // kinematic flag or centre of mass changed
    void AddVehicle(Vehicle& v);
    void RemoveVehicle(Vehicle& v);
    void AddJoint(Joint& j);
    void RemoveJoint(Joint& j);
    // A joint's bodies, frames or limits changed: the constraint is made again.
    void RejoinJoint(Joint& j, bool newRestPose);

    Rigidbody* FindBody(const Collider& c) const;
    void AttachCollider(Collider& c, Rigidbody* rb);
    void DetachCollider(Collider& c);
    void WakeBodiesNear(const btCollisionObject& o);
    void CreateStandalone(Collider& c);
    void PlaceStandalone(Collider& c, const btTransform& pose);
    void RebuildBodyShape(Rigidbody& rb);
    static btTransform ShapePose(const Collider& c);

    // ---- collision rules, shared by contacts and queries (physics_world_rules.cpp)
    static PairKey KeyOf(const Collider& a, const Collider& b);
    static int LayerGroup(const Collider& c);
    static bool IsDynamic(const detail::ObjectTag& t);
    static bool ChildShapesInteract(const btCollisionShape* a, const btCollisionShape* b);
    bool CollidersInteract(const Collider& a, const Collider& b) const;
    bool ObjectsInteract(const detail::ObjectTag& a, const detail::ObjectTag& b,
                         bool checkRules) const;
    bool QueryAccepts(const Collider& c, int layerMask, QueryTriggerInteraction triggers) const;
    void WakeAll();
    // After a rule changed for `c`: the broadphase pairs of its objects are filtered again, so
    // pairs the rules now refuse leave the pair cache and pairs they now allow join it (even
    // when the two already overlap and nothing moves).
    void RulesChanged(Collider& c);
    void RefilterPairs(btCollisionObject& o);

    // ---- joints
    void CaptureRestPose(Joint& j);
    // Takes the joint's constraint out of the simulation; `requeue` has it made again later.
    void TakeDownJoint(Joint& j, bool requeue);
    void TakeDownJointsOf(Rigidbody& rb);
    void MakePendingJoints();
    bool MakeJoint(Joint& j);

    // ---- the step
    void SyncMoved(Transform& t);
    void NoteMovePending(Rigidbody& rb);
    void SyncBodyFromTransform(Rigidbody& rb);
    void SyncColliderFromTransform(Collider& c);
    void MarkBodySeen(Rigidbody& rb);
    void WakeStatic(Collider& c);
    void RestWokenStatics();
    void WriteBodiesToTransforms();
    float SmoothingAlpha(float extraTime) const;
    void UpdateSmoothedPoses(float alpha);

    // ---- contact events (the touch map, the four phases of RaiseContacts, delivery)
    struct StepTouches;
    void RaiseContacts();
    // Notes that c0 and c1 touch in this step. Returns the pair's place in the step's enters
    // when it began touching now (its contact points are wanted), else StepTouches::kNone. A
    // pair of bodies at rest that is known from before is still touching as it was. `checked`:
    // the pair's rules were asked in this step already.
    size_t NoteTouch(StepTouches& step, Collider& c0, Collider& c1, bool resting, bool checked);
    void NoteTriggerOverlaps(StepTouches& step);
    void NoteSolidContacts(StepTouches& step);
    void EndUnseenTouches(StepTouches& step);
    void DeliverEvents(StepTouches& step);
    // Marks a side as having heard the enter; false when the pair is gone meanwhile.
    bool MarkEntered(const PairKey& key, bool sideA);
    void DropTouches(Collider& c);
    static Collision Describe(Collider& other, const Vector3& relativeVelocity);
    Vector3 VelocityOf(const Collider& c) const;

    World& world_;
    std::unique_ptr<detail::WorldImpl> impl_;
    Vector3 gravity_{0.0f, -9.81f, 0.0f};
    uint32_t layerCollides_[32];
    // Pairs told to ignore each other, with handles to notice when one of them is gone.
    struct IgnoredPair {
        Ref<Collider> a, b;
    };
    std::unordered_map<PairKey, IgnoredPair, PairHash> ignoredPairs_;
    size_t pruneIgnoredAt_ = 64;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Vehicle*> vehicles_;
    std::vector<Joint*> joints_;
    std::vector<Joint*> pendingJoints_;  // enabled, constraint not made yet
    std::unordered_map<PairKey, Touch, PairHash> touches_;
    uint64_t touchGeneration_ = 0;
    float lastStep_ = 0.02f;
    // Static objects woken for the next step (they appeared or moved); put back to rest after it.
    std::vector<Collider*> wokenStatics_;
    // Bodies with a MovePosition or MoveRotation waiting, and the moved transforms being synced.
    std::vector<Rigidbody*> pendingMoves_;
    std::vector<Transform*> moved_;
};

}  // namespace engine
