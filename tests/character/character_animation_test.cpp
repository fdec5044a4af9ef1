/*
 * Tests how the character's state reaches the animator parameters and the two cameras. FeedDriver
 * hands the state of the test doubles to a CharacterAnimation in each frame, whose
 * UpdateAnimator() and UpdateView() together write the parameters, the two alphas and the fields
 * of view. A test changes the doubles, lets time run with advance() or step(), and reads the
 * results back. Several values are damped, so a test either waits until they have settled or
 * checks that they are still on their way.
 */
#include <gtest/gtest.h>

#include "character/a_hashes.h"
#include "character/character_animation.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/render/camera.h"
#include "support/first_person_doubles.h"
#include "support/world_fixture.h"

namespace {

using namespace Velmora::Brackfield;
using Type = engine::AnimatorControllerParameterType;

// Declares the parameters by name and type, so that they exist when the feed writes them and the
// tests read them. One layer with a single state is enough, because the tests look at parameters
// and not at states.
std::shared_ptr<engine::AnimatorController> ArmsController() {
    auto c = engine::AnimatorController::Create("Arms");
    for (const char* name :
         {"Leaning Forward", "Movement", "Aiming Speed Multiplier", "Turning", "Horizontal",
          "Vertical", "Aiming", "Play Rate Locomotion", "Play Rate Locomotion Forward",
          "Play Rate Locomotion Sideways", "Play Rate Locomotion Backwards"})
        c->AddParameter(name, Type::Float);
    for (const char* name : {"Aim", "Running", "Crouching", "Reloading"})
        c->AddParameter(name, Type::Bool);
    c->AddState(c->AddLayer("Base"), "Idle");
    return c;
}

// Drives the feed every frame the way the character does, from the stand-ins' state.
struct FeedDriver : engine::Component {
    CharacterAnimation feed;
    // The pointers are set while the scene is being built, before the first Update(), which uses
    // fp and arms without a null check.
    nba::testing::FirstPersonDoubles* fp = nullptr;
    engine::Animator* arms = nullptr;
    engine::Camera* world = nullptr;
    engine::Camera* depth = nullptr;
    // UpdateView() changes these in place, moving them on from where the last frame left them.
    // Nothing else here writes them, so they have to live as long as the driver.
    float aimingAlpha = 0.0f, runningAlpha = 0.0f;
    void Update() override {
        const float dt = engine::Time::deltaTime();
        feed.UpdateAnimator(*arms, *fp->character, fp->movement, fp->weapon, dt);
        feed.UpdateView(*arms, fp->character->running, fp->weapon, world, depth, aimingAlpha,
                        runningAlpha, dt);
    }
};

class CharacterAnimationTest : public nba::testing::WorldFixture {
protected:
    nba::testing::FirstPersonDoubles fp;
    engine::Animator* arms = nullptr;
    engine::Animator* weaponAnimator = nullptr;
    FeedDriver* driver = nullptr;

    void SetUp() override {
        WorldFixture::SetUp();
        LoadScene([this](engine::World& w) {
            auto& player = w.CreateGameObject("Player");
            auto& weapon = w.CreateGameObject("Weapon");
            fp.Build(player, weapon);
            arms = &player.AddComponent<engine::Animator>();
            arms->set_runtimeAnimatorController(ArmsController());
            weaponAnimator = &weapon.AddComponent<engine::Animator>();
            // The same parameter set as the arms, needed for the Reloading flag that the feed has
            // to clear on both animators.
            weaponAnimator->set_runtimeAnimatorController(ArmsController());
            fp.weapon->animator = weaponAnimator;
            driver = &player.AddComponent<FeedDriver>();
            driver->fp = &fp;
            driver->arms = arms;
            driver->world = &w.CreateGameObject("World Camera").AddComponent<engine::Camera>();
            driver->depth = &w.CreateGameObject("Arms Camera").AddComponent<engine::Camera>();
        });
    }
    float Get(int id) const { return arms->GetFloat(id); }
};

TEST_F(CharacterAnimationTest, ParametersSettleOnTheCharactersState) {
    struct Case {
        const char* name;
        engine::Vector2 move, look;
        bool aiming, running, grounded, crouching;
        // Expected values, in the order in which the loop checks them.
        float movement, leaningForward, horizontal, vertical, turning, aimingAlpha, playRate;
    };
    // Movement is the size of the input with a ceiling of 1: {1, 1} gives 1 and {-0.4, 0} gives
    // 0.4, while Horizontal keeps its sign at -0.4. Leaning follows forward input and stops at 0,
    // so an input of -1 gives 0. Turning is the size of the sideways look, so -0.5 gives 0.5 and
    // the 0.2 of vertical look has no part in it. The play rate is 1 on the ground and 0 in the
    // air.
    const Case cases[] = {
        {"standing still", {0, 0}, {0, 0}, false, false, true, false, 0, 0, 0, 0, 0, 0, 1},
        {"walking forward", {0, 1}, {0, 0}, false, false, true, false, 1, 1, 0, 1, 0, 0, 1},
        {"diagonal input still gives at most 1",
         {1, 1},
         {0, 0},
         false,
         false,
         true,
         false,
         1,
         1,
         1,
         1,
         0,
         0,
         1},
        {"backwards never leans forward negatively",
         {0, -1},
         {0, 0},
         false,
         false,
         true,
         false,
         1,
         0,
         0,
         -1,
         0,
         0,
         1},
        {"turning left while aiming",
         {0, 0},
         {-0.5f, 0.2f},
         true,
         false,
         true,
         false,
         0,
         0,
         0,
         0,
         0.5f,
         1,
         1},
        {"strafing in the air",
         {-0.4f, 0},
         {0, 0},
         false,
         false,
         false,
         true,
         0.4f,
         0,
         -0.4f,
         0,
         0,
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fp.character->inputMovement = c.move;
        fp.character->inputLook = c.look;
        fp.character->aiming = c.aiming;
        fp.character->running = c.running;
        fp.movement->grounded = c.grounded;
        fp.movement->crouching = c.crouching;
        // The scene is kept between rows, so the values start from those of the row before. Three
        // seconds are enough for the damping to bring them within 1e-3 of their targets.
        advance(3.0f);
        EXPECT_NEAR(Get(AHashes::Movement), c.movement, 1e-3f);
        EXPECT_NEAR(Get(AHashes::LeaningForward), c.leaningForward, 1e-3f);
        // The tolerance above would let a value just below 0 pass, such as -0.0005; this check
        // doesn't.
        EXPECT_GE(Get(AHashes::LeaningForward), 0.0f);
        EXPECT_NEAR(Get(AHashes::Horizontal), c.horizontal, 1e-3f);
        EXPECT_NEAR(Get(AHashes::Vertical), c.vertical, 1e-3f);
        EXPECT_NEAR(Get(AHashes::Turning), c.turning, 1e-3f);
        EXPECT_NEAR(Get(AHashes::AimingAlpha), c.aimingAlpha, 1e-3f);
        EXPECT_NEAR(arms->GetFloat("Play Rate Locomotion"), c.playRate, 1e-3f);
        EXPECT_EQ(arms->GetBool(AHashes::Aim), c.aiming);
        EXPECT_EQ(arms->GetBool(AHashes::Crouching), c.crouching);
        EXPECT_FLOAT_EQ(Get(AHashes::AimingSpeedMultiplier), 1.0f);
    }
}

TEST_F(CharacterAnimationTest, DampedWritesTakeTheirTime) {
    fp.character->inputMovement = {0, 1};
    // Brings Movement close to 1 first, so that the fall checked below starts from a known height.
    advance(2.0f);
    fp.character->inputMovement = {0, 0};
    step();
    EXPECT_GT(Get(AHashes::Movement), 0.8f);  // decaying, not cut
    // Needs both bounds: the upper one shows that the value is falling, the lower one that it
    // hasn't arrived yet.
    advance(0.15f);
    EXPECT_LT(Get(AHashes::Movement), 0.8f);
    EXPECT_GT(Get(AHashes::Movement), 0.05f);

    fp.movement->grounded = false;
    advance(0.2f);
    const float playRate = arms->GetFloat("Play Rate Locomotion");
    // An undamped write would give 0 at once and fail the lower bound; a rate that never moved
    // would fail the upper one.
    EXPECT_LT(playRate, 0.6f);  // drifts toward 0 over about 0.2 s
    EXPECT_GT(playRate, 0.05f);
}

TEST_F(CharacterAnimationTest, ACycledReloadStopsWhenTheMagazineIsFull) {
    // The test raises the flag on both animators itself. With 29 rounds it must last for three
    // frames; at 30, the full magazine of the weapon double, a single frame has to clear it on
    // both.
    arms->SetBool("Reloading", true);
    weaponAnimator->SetBool("Reloading", true);
    fp.weapon->ammunitionCurrent = 29;
    step(3);
    EXPECT_TRUE(arms->GetBool("Reloading"));
    fp.weapon->ammunitionCurrent = 30;
    step();
    EXPECT_FALSE(arms->GetBool("Reloading"));
    EXPECT_FALSE(weaponAnimator->GetBool("Reloading"));
}

TEST_F(CharacterAnimationTest, FieldsOfViewFollowAimingAndRunning) {
    struct Case {
        const char* name;
        float aimFactor, aimFactorWeapon;
        bool aiming, running;
        float world, depth;
    };
    // At rest the world camera has 100 degrees and the arms camera 55. A full run widens the world
    // view alone, 100 * 1.05 = 105. Aiming multiplies each angle by its own factor: 100 * 0.9 = 90
    // and 55 * 0.7 = 38.5.
    const Case cases[] = {
        {"at rest", 0.9f, 0.7f, false, false, 100, 55},
        {"full run widens by 5 %", 0.9f, 0.7f, false, true, 105, 55},
        {"aiming through the scope narrows", 0.9f, 0.7f, true, false, 90, 38.5f},
        {"a weapon without a scope aims with factors of 1", 1, 1, true, false, 100, 55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set in every row, also where the character isn't aiming: the first row has a factor of
        // 0.9 and must still give 100.
        fp.weapon->fieldOfViewAim = c.aimFactor;
        fp.weapon->fieldOfViewAimWeapon = c.aimFactorWeapon;
        fp.character->aiming = c.aiming;
        fp.character->running = c.running;
        // Long enough to undo the row before as well. The third row begins at a full run, and if
        // that widening stayed, the world camera would end at 105 * 0.9 = 94.5 instead of 90.
        advance(3.0f);
        EXPECT_NEAR(driver->world->fieldOfView(), c.world, 0.01f);
        EXPECT_NEAR(driver->depth->fieldOfView(), c.depth, 0.01f);
        // Checks the alpha itself too, since it is kept between frames and must return to 0 once
        // the run is over.
        EXPECT_NEAR(driver->runningAlpha, c.running ? 1.0f : 0.0f, 1e-3f);
    }
}

}  // namespace
