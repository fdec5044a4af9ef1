#pragma once
// The shared test map with a game manager and the kit's services, plus what the projectile tests
// build in it: walls with surface tags, a stand-in player character, shots and counts of the
// effects they leave.
#include <string>
#include <vector>

#include "actors/actor_fixture.h"
#include "content/projectile_templates.h"
#include "effects/projectile.h"
#include "kit/game_mode_service.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace nba::testing {

// Stands in for the first-person character, which the game-mode service hands out.
class StandInCharacter : public engine::Component {};

class EffectsFixture : public ActorFixture {
protected:
    void SetUp() override {
        ActorFixture::SetUp();
        LoadArena();
    }
    void TearDown() override {
        Velmora::Brackfield::GameModeService::SetCharacterFinder({});
        ActorFixture::TearDown();
    }

    // A static box standing on the floor's top (y = 0) around `center`'s x and z.
    engine::GameObject& Wall(const std::string& name, const std::string& tag,
                             const engine::Vector3& center, const engine::Vector3& size) {
        engine::GameObject& go = world().CreateGameObject(name);
        go.set_tag(tag);
        go.transform().set_position(center);
        go.AddComponent<engine::BoxCollider>().set_size(size);
        return go;
    }

    // A loose box that blasts can push.
    engine::Rigidbody& Crate(const engine::Vector3& at) {
        engine::GameObject& go = world().CreateGameObject("Crate");
        go.transform().set_position(at);
        go.AddComponent<engine::BoxCollider>().set_size(engine::Vector3(0.5f));
        return go.AddComponent<engine::Rigidbody>();
    }

    // A capsule the game-mode service reports as the player character.
    engine::GameObject& PlayerCharacterAt(const engine::Vector3& at) {
        engine::GameObject& go = world().CreateGameObject("PlayerCharacter");
        go.set_tag("Player");
        go.transform().set_position(at);
        // The game's player moves by a character controller.
        engine::CharacterController& capsule = go.AddComponent<engine::CharacterController>();
        capsule.set_height(2.0f);
        capsule.set_radius(0.4f);
        auto& character = go.AddComponent<StandInCharacter>();
        engine::Ref<StandInCharacter> handle(character);
        Velmora::Brackfield::GameModeService::SetCharacterFinder([handle] {
            return Velmora::Brackfield::GameModeService::Found{nullptr, handle, handle.get()};
        });
        return go;
    }

    // A copy of `prefab` at `from`, looking along `direction`, given `speed` the way a weapon
    // gives it.
    engine::GameObject& Fire(const engine::Prefab& prefab, const engine::Vector3& from,
                             const engine::Vector3& direction, float speed) {
        engine::GameObject& go = engine::Instantiate(prefab, from, engine::LookRotation(direction));
        if (auto* body = go.GetComponent<engine::Rigidbody>())
            body->set_velocity(go.transform().forward() * speed);
        return go;
    }

    // Live objects of that name (those waiting for the end of the frame's destroys excluded).
    int Count(const std::string& name) {
        int n = 0;
        world().ForEachObject([&](engine::GameObject& go) {
            if (go.name() == name && !go.pendingDestroy()) ++n;
        });
        return n;
    }
    std::vector<engine::GameObject*> Objects(const std::string& name) {
        std::vector<engine::GameObject*> found;
        world().ForEachObject([&](engine::GameObject& go) {
            if (go.name() == name && !go.pendingDestroy()) found.push_back(&go);
        });
        return found;
    }
};

}  // namespace nba::testing
