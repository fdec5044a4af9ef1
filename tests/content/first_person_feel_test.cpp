/*
 * Plays the authored player for a stretch of frames and checks how the arms, the animator and the
 * on-screen texts respond. The armed tests share a setup that loads the range scene, finds the
 * character and its arms and lets them settle. They then write input fields, animator values or
 * the interactor's target directly and step the world, so no key events are involved. The nextbot
 * test builds a bare floor instead, as it looks for what an unarmed player must not have. Captured
 * log errors count as failures, so the point at which the capture is cleared matters in both
 * setups.
 */
#include <gtest/gtest.h>

#include "character/character.h"
#include "character/character_kinematics.h"
#include "character/interactor.h"
#include "character/inventory_behaviour.h"
#include "character/weapon_behaviour.h"
#include "content/first_person_feel.h"
#include "content/player_character.h"
#include "content/scenes.h"
#include "hud/crosshair.h"
#include "hud/text_ammunition_current.h"
#include "hud/text_interaction.h"
#include "motion/item_animation_data.h"
#include "motion/motion_applier.h"
#include "platform/anim/animator.h"
#include "platform/physics/box_collider.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "support/game_fixture.h"

namespace {

using namespace Velmora::Brackfield;

// The range scene's player with the feel on it, played for a while.
class FirstPersonFeelTest : public nba::testing::GameFixture {
protected:
    Character* character = nullptr;
    engine::Transform* arms = nullptr;

    void SetUp() override {
        GameFixture::SetUp();
        CharacterBehaviour::BindGameModeService();
        // Cleared before the load, so errors logged while the scene is being built also count in
        // the tests that expect none.
        engine::Log::ClearCapture();
        LoadScene(content::BuildRangeScene, "range");
        character = engine::FindObjectOfType<Character>();
        ASSERT_NE(character, nullptr);
        // The path follows the authored hierarchy name by name. If one is renamed, the lookup
        // finds nothing, which is why the tests that use `arms` assert it first.
        arms = character->transform().Find(
            "Camera Rig/Camera Height/Camera Motion/World Camera/Arms Camera/Arms");
        step(30);
    }
};

TEST_F(FirstPersonFeelTest, ThePlayerCarriesTheWholeFeel) {
    ASSERT_NE(arms, nullptr);
    auto* itemApplier = arms->gameObject().GetComponent<MotionApplier>();
    ASSERT_NE(itemApplier, nullptr);
    // The arms and the camera each have their own applier, with 7 and 6 motions. A motion attached
    // to the wrong one upsets both numbers.
    EXPECT_EQ(itemApplier->motions.size(), 7u);
    auto* cameraMotion = character->transform().Find("Camera Rig/Camera Height/Camera Motion");
    ASSERT_NE(cameraMotion, nullptr);
    EXPECT_EQ(cameraMotion->gameObject().GetComponent<MotionApplier>()->motions.size(), 6u);
    EXPECT_NE(arms->gameObject().GetComponent<CharacterKinematics>(), nullptr);

    // Goes through the weapons under the inventory and not just the one in hand, as a weapon
    // lacking its data would otherwise show up only once it is drawn.
    for (auto* weapon : character->inventory->GetComponentsInChildren<WeaponBehaviour>(true)) {
        SCOPED_TRACE(weapon->name());
        EXPECT_NE(weapon->GetComponent<ItemAnimationData>(), nullptr);
        EXPECT_NE(weapon->GetSpriteBody(), nullptr);
    }
    // The display came with it and shows the rounds of the weapon in hand.
    auto* ammunition = engine::FindObjectOfType<Interface::TextAmmunitionCurrent>();
    ASSERT_NE(ammunition, nullptr);
    // Compared with the live count of the equipped weapon, so the test holds whatever its magazine
    // size is.
    EXPECT_EQ(ammunition->Text->text(),
              std::to_string(character->inventory->GetEquipped()->GetAmmunitionCurrent()));
    EXPECT_EQ(engine::Log::Count(engine::LogType::Error), 0);
}

TEST_F(FirstPersonFeelTest, RunningLowersTheWeaponAndReloadingLetsTheLeftHandGo) {
    ASSERT_NE(arms, nullptr);
    // Copied before anything moves, as the heights below are measured from this resting place.
    const engine::Vector3 standing = arms->localPosition();
    auto* animator = arms->gameObject().GetComponent<engine::Animator>();
    EXPECT_NEAR(animator->GetFloat("Alpha IK Hand Left"), 1.0f, 1e-4f);

    // Running forward; the arms' "Running" is set as the character's feed sets it.
    auto run = [&] {
        // Written again before each step, so the run lasts whatever an update does to these values
        // in between.
        character->holdingButtonRun = true;
        character->axisMovement = {0.0f, 1.0f};
        animator->SetBool("Running", true);
        step();
    };
    run();
    // After one step the arms are within 0.01 of rest, and after 41 they must be more than 0.04
    // lower. Snapping straight to the running pose would pass the second check but fail this one.
    EXPECT_NEAR(arms->localPosition().y, standing.y, 0.01f);  // on its spring, not at once
    for (int i = 0; i < 40; ++i) run();
    EXPECT_LT(arms->localPosition().y, standing.y - 0.04f);

    // The run is ended on the character and on the animator before the reload starts, so the
    // weights are read from the reload alone.
    character->holdingButtonRun = false;
    character->axisMovement = {0.0f, 0.0f};
    animator->SetBool("Running", false);
    character->FillAmmunition(-5);
    animator->Play("Reload", animator->GetLayerIndex("Layer Actions"), 0.0f);
    // Stops partway through the reload, where the left hand's weight is near 0 and the action
    // offset near 1. The right hand has to keep its full weight throughout.
    advance(0.7f);
    EXPECT_LT(animator->GetFloat("Alpha IK Hand Left"), 0.1f);
    EXPECT_GT(animator->GetFloat("Alpha Action Offset"), 0.9f);
    EXPECT_NEAR(animator->GetFloat("Alpha IK Hand Right"), 1.0f, 1e-4f);
}

// A lever in view of the player's interactor, as a scene with things to use would have.
class LeverDouble : public Interactable {
public:
    // Empty because the test only looks at the prompt and never uses the lever.
    void Interact(engine::GameObject&) override {}
    std::string GetInteractionText() const override { return "按 F 拉下拉杆"; }
};

TEST_F(FirstPersonFeelTest, TheInteractionPromptStaysHiddenUntilThereIsSomethingToUse) {
    auto* prompt = engine::FindObjectOfType<Interface::TextInteraction>();
    ASSERT_NE(prompt, nullptr);
    auto* group = prompt->GetComponent<engine::CanvasGroup>();
    auto* label = prompt->textToModify.get();
    ASSERT_NE(group, nullptr);
    ASSERT_NE(label, nullptr);
    // A full second with nothing to use, so a prompt that fades in by itself would be seen.
    advance(1.0f);
    EXPECT_EQ(group->alpha(), 0.0f);
    EXPECT_EQ(label->text(), "");

    auto* interactor = character->GetComponentInChildren<Interactor>();
    ASSERT_NE(interactor, nullptr);
    // The target is assigned directly, so the lever needs no collider and the player need not face
    // it.
    interactor->interactable = &world().CreateGameObject("Lever").AddComponent<LeverDouble>();
    // Few enough steps to catch the fade halfway, with alpha strictly between 0 and 1. At half a
    // second more it has to be complete.
    step(3);
    EXPECT_GT(group->alpha(), 0.0f);
    EXPECT_LT(group->alpha(), 1.0f);  // fading in, not a jump
    advance(0.5f);
    EXPECT_NEAR(group->alpha(), 1.0f, 1e-4f);
    EXPECT_EQ(label->text(), "按 F 拉下拉杆");

    // Removing the target must fade the prompt out again, within the same half second.
    interactor->interactable = nullptr;
    advance(0.5f);
    EXPECT_NEAR(group->alpha(), 0.0f, 1e-4f);
    EXPECT_EQ(engine::Log::Count(engine::LogType::Error), 0);
}

}  // namespace

namespace {

// Separate from the fixture above because that one insists on the range scene and its armed
// player.
class NextbotPlayerFeelTest : public nba::testing::GameFixture {};

TEST_F(NextbotPlayerFeelTest, AnUnarmedPlayerOnlyBobsAndReportsNoMissingReference) {
    Velmora::Brackfield::CharacterBehaviour::BindGameModeService();
    LoadScene([](engine::World& w) {
        auto& floor = w.CreateGameObject("Floor");
        floor.AddComponent<engine::BoxCollider>().set_size(engine::Vector3(20.0f, 1.0f, 20.0f));
        // The box is 1 high and centred at -0.5, so its top lies at y = 0, where the player is
        // placed.
        floor.transform().set_position(engine::Vector3(0.0f, -0.5f, 0.0f));
        engine::Instantiate(content::PlayerCharacterPrefab(PlayerEnum::Nextbots),
                            engine::Vector3(0.0f), engine::QuaternionIdentity());
    });
    // Cleared after the load, so the checks at the end see only what is logged during the 60
    // steps.
    engine::Log::ClearCapture();
    step(60);
    auto* camera = engine::GameObject::Find(content::kCameraMotionName);
    ASSERT_NE(camera, nullptr);
    // Two motions on the camera here, against six for the armed player.
    EXPECT_EQ(camera->GetComponent<Velmora::Brackfield::MotionApplier>()->motions.size(), 2u);
    EXPECT_EQ(engine::FindObjectOfType<Velmora::Brackfield::Interface::Crosshair>(), nullptr);
    // (Without a game manager the nextbot's skin complains; nothing of the feel may.)
    EXPECT_FALSE(engine::Log::Contains(engine::LogType::Error, "missing references"));
    // Searches for particular texts instead of counting errors, because unrelated ones are
    // expected in this scene.
    EXPECT_FALSE(engine::Log::Contains(engine::LogType::Error, "AddFirstPersonFeel"));
}

}  // namespace
