/*
 * Forwards static calls for scene queries, gravity and collision rules to the simulation of
 * whichever engine world is current. No state is kept here: the PhysicsWorld is looked up anew and
 * never cached, so the same call reaches another simulation once the current world changes. With
 * no current world an error is logged, setters do nothing, and getters and queries return a fixed
 * fallback.
 */
#include "platform/physics/physics.h"

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"

namespace engine {

namespace {

// The pointer is borrowed for the length of one call. Null means no world is current, so callers
// test it before use.
PhysicsWorld* Current() {
    World* world = World::currentOrNull();
    if (!world) {
        Debug::LogError("Physics: no engine world is current.");
        return nullptr;
    }
    return &world->GetSubsystem<PhysicsWorld>();
}

}  // namespace

Vector3 Physics::gravity() {
    PhysicsWorld* w = Current();
    return w ? w->gravity() : Vector3(0.0f, -9.81f, 0.0f);
}

void Physics::set_gravity(const Vector3& g) {
    // A vector that is not finite is refused by the world, which keeps its old gravity; an
    // accepted one also wakes the non-kinematic bodies.
    if (PhysicsWorld* w = Current()) w->set_gravity(g);
}

bool Physics::queriesHitTriggers() {
    PhysicsWorld* w = Current();
    return w ? w->queriesHitTriggers() : true;
}

void Physics::set_queriesHitTriggers(bool hit) {
    if (PhysicsWorld* w = Current()) w->set_queriesHitTriggers(hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = Current();
    // The null hit tells the world that only the yes or no is wanted. Without a world the && stops
    // early and the ray counts as a miss.
    return w && w->Raycast(origin, direction, nullptr, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = Current();
    return w && w->Raycast(origin, direction, &hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    PhysicsWorld* w = Current();
    return w ? w->RaycastAll(origin, direction, maxDistance, layerMask, triggers)
             : std::vector<RaycastHit>{};
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction triggers) {
    const Vector3 d = end - start;
    const float length = Magnitude(d);
    // Returning here also avoids the error logged for a zero direction, and leaves hit untouched.
    if (length < kNormalizeEpsilon) return false;  // an empty segment holds nothing
    // The direction goes in unnormalised with its length as the limit: from (0,0,0) to (0,0,5), d
    // is (0,0,5) and the cast stops at 5.
    return Raycast(start, d, hit, length, layerMask, triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                         RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers) {
    PhysicsWorld* w = Current();
    return w && w->SphereCast(origin, radius, direction, &hit, maxDistance, layerMask, triggers);
}

bool Physics::CheckSphere(const Vector3& position, float radius, int layerMask,
                          QueryTriggerInteraction triggers) {
    PhysicsWorld* w = Current();
    return w && w->CheckSphere(position, radius, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    PhysicsWorld* w = Current();
    return w ? w->OverlapSphere(position, radius, layerMask, triggers) : std::vector<Collider*>{};
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    // The order of a and b does not matter, since the world keys the pair by the smaller instance
    // ID first; a collider paired with itself is skipped.
    if (PhysicsWorld* w = Current()) w->IgnoreCollision(a, b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) {
    PhysicsWorld* w = Current();
    return w && w->GetIgnoreCollision(a, b);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (PhysicsWorld* w = Current()) w->IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    PhysicsWorld* w = Current();
    // False can mean that the layers collide, that a layer is outside 0..31, or that no world is
    // current.
    return w && w->GetIgnoreLayerCollision(layer1, layer2);
}

void Physics::SyncTransforms() {
    // Cheap to repeat: the world returns at once when no transform has moved and no body move is
    // pending.
    if (PhysicsWorld* w = Current()) w->SyncTransforms();
}

}  // namespace engine
