/*
 * SetUp chains the gun under the camera and the camera under the player, so turning or moving the
 * player carries the ray and the hold point with it. Tests place bodies through Crate, call the
 * gun's fire methods and let time pass with physicsSteps. Grab events collect in one shared list,
 * so a test that fires several times has to clear it or expect the earlier entries.
 */
#pragma once
// A player at the origin looking along +z on real physics without gravity: its camera, the
// physics gun under it, and crates to grab.
#include <vector>

#include "physics_gun/physics_gun_interaction_behavior.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "support/world_fixture.h"

namespace nba::testing {

// Layers are bit positions: the gun's mask becomes 1 << 8 = 256, which leaves out layer 9 (512).
constexpr int kGrabLayer = 8;
constexpr int kOtherLayer = 9;

class PhysicsGunTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        engine::Physics::set_gravity(engine::Vector3(0.0f, 0.0f, 0.0f));
        player = &world().CreateGameObject("Player");
        engine::GameObject& cameraObject = world().CreateGameObject("Camera");
        cameraObject.transform().SetParent(&player->transform(), false);
        camera = &cameraObject.AddComponent<engine::Camera>();
        engine::GameObject& gunObject = world().CreateGameObject("Physics Gun");
        gunObject.transform().SetParent(&cameraObject.transform(), false);
        gunObject.transform().set_localPosition(engine::Vector3(0.2f, -0.2f, 0.5f));
        gun = &gunObject.AddComponent<Velmora::Brackfield::PhysicsGunInteractionBehavior>();
        gun->GravityGun = true;
        gun->_camera = camera;
        gun->_grabLayer = 1 << kGrabLayer;
        gun->_laserStartPoint = &gunObject.transform();
        gun->PlayerTransform = &player->transform();
        // Release reports through the same event with a null object, so the list records both
        // grabs and releases.
        gun->OnObjectGrabbed.AddListener([this](engine::GameObject* go) { grabbed.push_back(go); });
        step();
    }

    // The box is one unit wide, so a crate at z = 12 meets the ray at about 11.5.
    engine::GameObject& Crate(const engine::Vector3& position, int layer = kGrabLayer,
                              bool withBody = true) {
        engine::GameObject& go = world().CreateGameObject("Crate");
        go.set_layer(layer);
        go.transform().set_position(position);
        go.AddComponent<engine::BoxCollider>().set_size(engine::Vector3(1.0f));
        if (withBody) go.AddComponent<engine::Rigidbody>();
        step();
        return go;
    }
    void physicsSteps(int count) {
        // Each step lasts one fixed interval, so that count matches the number of physics ticks.
        for (int i = 0; i < count; ++i) step(engine::Time::fixedDeltaTime());
    }
    // Where the point the ray caught now is, against where the gun holds it.
    float HoldError() const { return engine::Distance(gun->EndPoint, gun->MidPoint); }

    engine::GameObject* player = nullptr;
    engine::Camera* camera = nullptr;
    Velmora::Brackfield::PhysicsGunInteractionBehavior* gun = nullptr;
    std::vector<engine::GameObject*> grabbed;
};

}  // namespace nba::testing
