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

// Declares the parameters by the names the feed and the tests look up; one that either starts to
// use has to be added here too. The single Idle state has no part in the checks. Each call makes a
// new controller, so the arms and the weapon do not share one.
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
    nba::testing::FirstPersonDoubles* fp = nullptr;
    engine::Animator* arms = nullptr;
    engine::Camera* world = nullptr;
    engine::Camera* depth = nullptr;
    // UpdateView writes these. They are kept in the component so that their progress carries over
    // from one frame to the next.
    float aimingAlpha = 0.0f, runningAlpha = 0.0f;
    void Update() override {
        const float dt = engine::Time::deltaTime();
        // The pointers are used unchecked, so they must be set before the first Update; SetUp does
        // that while it builds the scene.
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
        engine::Vector2 move{0, 0}, look{0, 0};  // input, -1..1 on each axis
        bool aiming = false, running = false, grounded = true, crouching = false;
        // The parameters once they settle.
        float movement = 0, leaningForward = 0, horizontal = 0, vertical = 0, turning = 0,
              aimingAlpha = 0, playRate = 1;
    };
    // Movement is the size of the input capped at 1: {1, 1} is about 1.41 long and gives 1, {-0.4,
    // 0} gives 0.4. Horizontal and Vertical keep the sign, while LeaningForward drops a negative
    // one. Turning is the size of the sideways look alone: {-0.5, 0.2} gives 0.5.
    const Case cases[] = {
        {.name = "standing still"},
        {.name = "walking forward",
         .move = {0, 1},
         .movement = 1,
         .leaningForward = 1,
         .vertical = 1},
        {.name = "diagonal input still gives at most 1",
         .move = {1, 1},
         .movement = 1,
         .leaningForward = 1,
         .horizontal = 1,
         .vertical = 1},
        {.name = "backwards never leans forward negatively",
         .move = {0, -1},
         .movement = 1,
         .vertical = -1},
        {.name = "turning left while aiming",
         .look = {-0.5f, 0.2f},
         .aiming = true,
         .turning = 0.5f,
         .aimingAlpha = 1},
        {.name = "strafing in the air",
         .move = {-0.4f, 0},
         .grounded = false,
         .crouching = true,
         .movement = 0.4f,
         .horizontal = -0.4f,
         .playRate = 0},
    };
    // The cases share one scene, so each starts from the values the last one settled on. That also
    // shows parameters coming back, such as the play rate's return to 1 on the ground. Every input
    // is written each time so that none is left over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fp.character->inputMovement = c.move;
        fp.character->inputLook = c.look;
        fp.character->aiming = c.aiming;
        fp.character->running = c.running;
        fp.movement->grounded = c.grounded;
        fp.movement->crouching = c.crouching;
        // Long enough for the damping to bring each value within the 0.001 tolerance.
        advance(3.0f);
        EXPECT_NEAR(Get(AHashes::Movement), c.movement, 1e-3f);
        EXPECT_NEAR(Get(AHashes::LeaningForward), c.leaningForward, 1e-3f);
        // The check above would accept -0.0005; this one allows no dip below zero at all.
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
    advance(2.0f);
    fp.character->inputMovement = {0, 0};
    step();
    // One frame after the input stops, an undamped write would already read 0.
    EXPECT_GT(Get(AHashes::Movement), 0.8f);  // decaying, not cut
    advance(0.15f);
    EXPECT_LT(Get(AHashes::Movement), 0.8f);
    // The two bounds hold the speed of the decay from both sides: under 0.8 it has really begun,
    // over 0.05 it has not finished.
    EXPECT_GT(Get(AHashes::Movement), 0.05f);

    // Leaving the ground sends the play rate from 1 toward 0, and it is read partway.
    fp.movement->grounded = false;
    advance(0.2f);
    const float playRate = arms->GetFloat("Play Rate Locomotion");
    EXPECT_LT(playRate, 0.6f);  // drifts toward 0 over about 0.2 s
    EXPECT_GT(playRate, 0.05f);
}

// The flag is set by hand on both animators. With 29 rounds it must survive three frames; with 30,
// the full magazine here, one frame must clear it on the arms and on the weapon.
TEST_F(CharacterAnimationTest, ACycledReloadStopsWhenTheMagazineIsFull) {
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
        float aimFactor = 0.9f, aimFactorWeapon = 0.7f;  // the scope's field-of-view factors
        bool aiming = false, running = false;
        float world, depth;  // the cameras' fields of view, degrees
    };
    // The resting angles are 100 for the world and 55 for the depth camera. Running gives 100 *
    // 1.05 = 105 and leaves the depth camera alone; aiming gives 100 * 0.9 = 90 and 55 * 0.7 =
    // 38.5. The first two cases carry the scope's factors as well, which shows that they count
    // only while aiming.
    const Case cases[] = {
        {.name = "at rest", .world = 100, .depth = 55},
        {.name = "full run widens by 5 %", .running = true, .world = 105, .depth = 55},
        {.name = "aiming through the scope narrows", .aiming = true, .world = 90, .depth = 38.5f},
        {.name = "a weapon without a scope aims with factors of 1",
         .aimFactor = 1,
         .aimFactorWeapon = 1,
         .aiming = true,
         .world = 100,
         .depth = 55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fp.weapon->fieldOfViewAim = c.aimFactor;
        fp.weapon->fieldOfViewAimWeapon = c.aimFactorWeapon;
        fp.character->aiming = c.aiming;
        fp.character->running = c.running;
        advance(3.0f);
        EXPECT_NEAR(driver->world->fieldOfView(), c.world, 0.01f);
        EXPECT_NEAR(driver->depth->fieldOfView(), c.depth, 0.01f);
        // Checks the alpha itself as well, since the driver never sets it: it has to come back
        // from UpdateView.
        EXPECT_NEAR(driver->runningAlpha, c.running ? 1.0f : 0.0f, 1e-3f);
    }
}

}  // namespace
