/*
 * Builds small physics scenes in code and records the contact hooks that objects receive. The
 * shape helpers create an object in the test's world, place it and give it a collider, but no
 * Rigidbody; passing the object to Dynamic adds one. A test sets up its objects first, then
 * advances the world and reads the outcome from transforms, the physics world or a recorder
 * attached to an object.
 */
#pragma once
// A world with a physics scene built in code: floors, boxes, balls and hook recorders.
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collision.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/vehicle.h"
#include "support/world_fixture.h"

namespace nba::testing {

// Records the contact hooks its object receives.
class ContactRecorder : public engine::Component {
public:
    // Entries are appended in call order and not cleared here, so a size counts every call since
    // the recorder was added, repeats included.
    std::vector<std::string> enters, exits, collisions;
    std::vector<engine::Collision> collisionRecords;
    std::vector<engine::ControllerColliderHit> controllerHits;
    void OnTriggerEnter(engine::Collider& other) override { enters.push_back(other.name()); }
    void OnTriggerExit(engine::Collider& other) override { exits.push_back(other.name()); }
    void OnCollisionEnter(const engine::Collision& c) override {
        // Both lists grow together: collisions[i] is the name taken from collisionRecords[i].
        collisions.push_back(c.gameObject->name());
        collisionRecords.push_back(c);
    }
    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override {
        controllerHits.push_back(hit);
    }
};

class PhysicsFixture : public WorldFixture {
protected:
    engine::PhysicsWorld& physics() { return world().GetSubsystem<engine::PhysicsWorld>(); }

    engine::GameObject& Box(const std::string& name, const engine::Vector3& position,
                            const engine::Vector3& size = engine::Vector3(1.0f)) {
        engine::GameObject& go = world().CreateGameObject(name);
        go.transform().set_position(position);
        // The size goes to the collider and the transform's scale is left alone.
        go.AddComponent<engine::BoxCollider>().set_size(size);
        return go;
    }
    engine::GameObject& Ball(const std::string& name, const engine::Vector3& position,
                             float radius = 0.5f) {
        engine::GameObject& go = world().CreateGameObject(name);
        go.transform().set_position(position);
        go.AddComponent<engine::SphereCollider>().set_radius(radius);
        return go;
    }
    // A static slab whose top face is at y = 0.
    engine::GameObject& Floor(float halfSize = 50.0f) {
        // The centre at -0.5 plus half the thickness of 1 puts the top at 0; the default half size
        // gives a slab 100 by 100.
        return Box("Floor", engine::Vector3(0.0f, -0.5f, 0.0f),
                   engine::Vector3(2 * halfSize, 1.0f, 2 * halfSize));
    }
    engine::Rigidbody& Dynamic(engine::GameObject& go, float mass = 1.0f) {
        // Adds a new Rigidbody on each call, so call it once per object and use GetComponent
        // afterwards.
        auto& rb = go.AddComponent<engine::Rigidbody>();
        rb.set_mass(mass);
        return rb;
    }
    engine::GameObject& Trigger(const std::string& name, const engine::Vector3& position,
                                const engine::Vector3& size) {
        engine::GameObject& go = Box(name, position, size);
        // The flag is set before the helper returns, so no step runs while the box is still solid.
        go.GetComponent<engine::BoxCollider>()->set_isTrigger(true);
        return go;
    }
    // Physics steps of the default fixed step, one frame each.
    void steps(int count) {
        for (int i = 0; i < count; ++i) step(engine::Time::fixedDeltaTime());
    }
};

}  // namespace nba::testing
