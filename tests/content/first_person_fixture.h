#pragma once
// A floor and the first-person player of a mode, built from the authored template, with helpers
// that press keys and buttons the way the window host does. Frames last 1/64 s, so that times
// such as a fire interval of 0.25 s fall exactly on a frame.
#include <string>

#include "character/character.h"
#include "character/inventory.h"
#include "character/movement.h"
#include "character/weapon.h"
#include "content/catalogue.h"
#include "content/player_character.h"
#include "kit/game_mode_service.h"
#include "platform/core/engine.h"
#include "platform/core/input_event.h"
#include "platform/input/input_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_controller.h"
#include "progression/game_manager.h"
#include "support/game_fixture.h"

namespace nba::testing {

namespace fp = Velmora::Brackfield;

class FirstPersonFixture : public GameFixture {
protected:
    static constexpr float kStep = 1.0f / 64.0f;

    fp::Character* character = nullptr;
    fp::Movement* movement = nullptr;
    fp::Inventory* inventory = nullptr;
    engine::CharacterController* controller = nullptr;

    void SetUp() override {
        GameFixture::SetUp();
        fp::CharacterBehaviour::BindGameModeService();
    }
    void TearDown() override {
        fp::GameModeService::SetCharacterFinder({});
        GameFixture::TearDown();
    }

    // A floor, then `extra`, then the player standing at the origin.
    void BuildPlayer(PlayerEnum mode = PlayerEnum::Hunman,
                     std::function<void(engine::World&)> extra = {}) {
        LoadScene([=](engine::World& w) {
            engine::GameObject& floor = w.CreateGameObject("Floor");
            floor.transform().set_position(engine::Vector3(0.0f, -0.5f, 0.0f));
            floor.AddComponent<engine::BoxCollider>().set_size(
                engine::Vector3(100.0f, 1.0f, 100.0f));
            w.CreateGameObject("GameManager").AddComponent<GameManager>().playerInfo =
                content::PlayerProfile();
            if (extra) extra(w);
            engine::Instantiate(content::PlayerCharacterPrefab(mode),
                                engine::Vector3(0.0f, 0.02f, 0.0f), engine::QuaternionIdentity());
        });
        w().GetSubsystem<engine::InputSystem>();
        character = engine::FindObjectOfType<fp::Character>();
        movement = character->GetComponent<fp::Movement>();
        controller = character->GetComponent<engine::CharacterController>();
        inventory = dynamic_cast<fp::Inventory*>(character->GetInventory());
        frames(8);
    }

    engine::World& w() { return world(); }
    void frames(int n) { step(n, kStep); }
    void seconds(float s) { step(int(std::lround(s / kStep)), kStep); }

    fp::Weapon& weapon() { return *dynamic_cast<fp::Weapon*>(inventory->GetEquipped()); }

    // Switches weapons the way a pickup does, and waits for the draw to end.
    void EquipNow(int index) {
        character->StartCoroutine(character->Equip(index));
        seconds(1.5f);
    }

    void Push(engine::InputEvent::Type type, const std::string& control,
              engine::Vector2 delta = {}) {
        engine::InputEvent e;
        e.type = type;
        e.control = control;
        e.delta = delta;
        w().PushInputEvent(e);
    }
    void KeyDown(const std::string& key) { Push(engine::InputEvent::Type::KeyDown, key); }
    void KeyUp(const std::string& key) { Push(engine::InputEvent::Type::KeyUp, key); }
    // A key held for `held` seconds, then released, with a frame after.
    void Press(const std::string& key, float held = kStep) {
        KeyDown(key);
        seconds(held);
        KeyUp(key);
        frames(1);
    }
    void MouseDown(const std::string& b) { Push(engine::InputEvent::Type::MouseButtonDown, b); }
    void MouseUp(const std::string& b) { Push(engine::InputEvent::Type::MouseButtonUp, b); }
    void Wheel(float steps) { Push(engine::InputEvent::Type::MouseWheel, {}, {0.0f, steps}); }
    void MouseMove(engine::Vector2 delta) { Push(engine::InputEvent::Type::MouseMove, {}, delta); }
};

}  // namespace nba::testing
