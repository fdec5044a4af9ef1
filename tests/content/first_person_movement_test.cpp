// The first-person movement on the real character controller, the camera look and footsteps.
#include <gtest/gtest.h>

#include "character/camera_look.h"
#include "character/footstep_player.h"
#include "first_person_fixture.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/rigidbody.h"
#include "progression/game_settings.h"

namespace {

using nba::testing::FirstPersonFixture;
namespace fp = Velmora::Brackfield;

// Drives the real first-person character with simulated keys, mouse moves and frames, then reads
// back its velocity, position, view and audio. Each test calls BuildPlayer before it touches
// movement or character, and input takes effect only when frames, step or seconds runs the world.
class FirstPersonMovementTest : public FirstPersonFixture {};

TEST_F(FirstPersonMovementTest, JumpPeaksAtHalfTheJumpForceAndLandingResetsTheJumpTime) {
    BuildPlayer();
    ASSERT_TRUE(movement->IsGrounded());
    const float ground = character->transform().position().y;
    movement->Jump();
    EXPECT_GT(movement->GetLastJumpTime(), 0.0f);
    float apex = ground;
    // The height is sampled once a frame, so the true peak can fall between two samples. The 120
    // frames must also cover the whole fall, because the checks after the loop expect a landed
    // character.
    for (int i = 0; i < 120; ++i) {
        frames(1);
        apex = std::max(apex, character->transform().position().y);
    }
    // Rising at sqrt(jumpForce * jumpGravity) against jumpGravity: jumpForce / 2 metres.
    EXPECT_NEAR(apex - ground, 0.5f * movement->jumpForce, 0.1f);
    EXPECT_TRUE(movement->IsGrounded());
    EXPECT_FALSE(movement->IsJumping());
    EXPECT_EQ(movement->GetLastJumpTime(), 0.0f);
    // In the air a second jump does nothing.
    movement->Jump();
    // Two frames carry the character off the ground, so the next calls are made in mid-air.
    frames(2);
    movement->Jump();
    // No frame runs between this reading and the comparison, so gravity cannot change the speed
    // and exact equality holds.
    const float vy = movement->velocity.y;
    movement->Jump();
    EXPECT_EQ(movement->velocity.y, vy);
}

TEST_F(FirstPersonMovementTest, GroundedMovementPressesDownByAFixedDistanceEachFrame) {
    BuildPlayer();
    frames(4);
    ASSERT_TRUE(movement->IsGrounded());
    // The pull is a distance, not a speed: a long frame and a short one stay on the ground alike.
    step(1, 0.2f);
    EXPECT_TRUE(movement->IsGrounded());
    // A pull given as a speed would cover 200 times less distance in this frame than in the 0.2 s
    // one.
    step(1, 0.001f);
    EXPECT_TRUE(movement->IsGrounded());
}

TEST_F(FirstPersonMovementTest, WalkingIntoABoxPushesIt) {
    engine::Rigidbody* box = nullptr;
    // The callback has to fill box before BuildPlayer returns, as box is dereferenced right after.
    // The crate stands on the +z side, the way "w" walks.
    BuildPlayer(PlayerEnum::Hunman, [&](engine::World& w) {
        engine::GameObject& go = w.CreateGameObject("Crate");
        go.transform().set_position(engine::Vector3(0.0f, 0.5f, 1.6f));
        go.AddComponent<engine::BoxCollider>();
        box = &go.AddComponent<engine::Rigidbody>();
        box->set_mass(0.5f);
    });
    const engine::Vector3 start = box->position();
    KeyDown("w");
    seconds(2.0f);
    KeyUp("w");
    EXPECT_GT(box->position().z, start.z + 0.2f);
}

TEST_F(FirstPersonMovementTest, DiagonalInputIsNoFasterThanStraight) {
    BuildPlayer();
    // Reads the velocity while the keys are still held, then waits 1.5 s so the next run does not
    // start with leftover speed. Height is left out of the result. Two full axes added without a
    // limit would give about 1.41 times the straight speed.
    auto speedWith = [&](std::initializer_list<const char*> keys) {
        for (const char* k : keys) KeyDown(k);
        seconds(1.5f);
        const engine::Vector3 v = movement->GetVelocity();
        for (const char* k : keys) KeyUp(k);
        seconds(1.5f);
        return std::sqrt(v.x * v.x + v.z * v.z);
    };
    const float straight = speedWith({"w"});
    const float diagonal = speedWith({"w", "d"});
    EXPECT_NEAR(straight, movement->speedWalking, 0.2f);
    EXPECT_NEAR(diagonal, straight, 0.2f);
}

TEST_F(FirstPersonMovementTest, AfterFlightTheLiftCoastsForASecondThenGravityReturns) {
    BuildPlayer();
    // As the held jump does: take off, then lift.
    movement->Jump();
    frames(2);
    movement->Fly();
    seconds(0.5f);
    movement->FlyEnd();
    const float lift = movement->velocity.y;
    // This is the jump's take-off speed times sqrt(0.1), about 0.32 of it.
    EXPECT_NEAR(lift, std::sqrt(movement->jumpForce * 0.1f * movement->jumpGravity), 0.05f);
    seconds(0.9f);
    EXPECT_NEAR(movement->velocity.y, lift, 0.05f) << "no gravity for a second";
    // This reaches 1.4 s after FlyEnd, so gravity has had about 0.4 s to take off more than 1 m/s.
    seconds(0.5f);
    EXPECT_LT(movement->velocity.y, lift - 1.0f);
}

// Air control turns the velocity but never raises it past the speed the player had or the
// gait's speed (doubled while flying), however long the player stays up.
TEST_F(FirstPersonMovementTest, InTheAirTheSpeedPassesNeitherTheGaitsNorWhatItHad) {
    BuildPlayer();
    const float walk = movement->speedWalking * weapon().GetMultiplierMovementSpeed();
    struct Case {
        const char* what;
        const char* groundKey;  // held on the ground first, or none: from rest
        const char* airKey;     // held from the take-off
        bool fly;               // jump held into flight (5 s), else a tap
        float limit;
        float reached;  // the speed it does reach
    };
    const Case cases[] = {
        {"a jump from a walk", "w", "w", false, walk, 0.99f * walk},
        {"a jump from a walk, steering sideways", "w", "d", false, walk, 0.9f * walk},
        {"flying forward from rest", nullptr, "w", true, 2.0f * walk, 0.99f * 2.0f * walk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Far back on the floor: in the air nothing slows the player down.
        character->transform().set_position(engine::Vector3(0.0f, 0.02f, -45.0f));
        frames(8);
        if (c.groundKey) {
            KeyDown(c.groundKey);
            seconds(1.5f);
            KeyUp(c.groundKey);
        }
        KeyDown(c.airKey);
        KeyDown("space");
        float fastest = 0.0f;
        for (int i = 0; i < int((c.fly ? 5.0f : 3.0f) / kStep); ++i) {
            if (i == 1 && !c.fly) KeyUp("space");
            frames(1);
            const engine::Vector3 v = movement->velocity;
            fastest = std::max(fastest, std::sqrt(v.x * v.x + v.z * v.z));
            if (!c.fly && i > 4 && movement->IsGrounded()) break;
        }
        EXPECT_LE(fastest, c.limit + 1e-3f);
        EXPECT_GE(fastest, c.reached);
        if (c.airKey[0] == 'd') {
            EXPECT_GT(movement->velocity.x, 0.5f) << "turned toward the side";
        }
        KeyUp(c.airKey);
        KeyUp("space");
        for (int i = 0; i < 64 * 15 && !movement->IsGrounded(); ++i) frames(1);
        seconds(1.5f);
        ASSERT_TRUE(movement->IsGrounded());
    }
}

// A flick is limited as an angle: a rotation cannot tell 250 degrees up from 110 down.
TEST_F(FirstPersonMovementTest, AFlickPastThePitchLimitStopsAtTheLimitOnItsOwnSide) {
    BuildPlayer();
    auto* look = engine::FindObjectOfType<fp::CameraLook>();
    ASSERT_NE(look, nullptr);
    look->sensitivity = {1.0f, 1.0f};
    struct Case {
        float up;     // degrees of look input upward in one frame, from level
        float pitch;  // the view's pitch after it (negative: up)
    };
    const Case cases[] = {{30.0f, -30.0f},   {150.0f, -60.0f}, {250.0f, -60.0f}, {400.0f, -60.0f},
                          {1000.0f, -60.0f}, {-250.0f, 60.0f}, {-1000.0f, 60.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.up);
        look->transform().set_localRotation(engine::QuaternionIdentity());
        look->rotationCamera = engine::QuaternionIdentity();
        character->axisLook = {0.0f, c.up};
        look->LateUpdate();
        EXPECT_NEAR(std::remainder(look->transform().localEulerAngles().x, 360.0f), c.pitch, 0.01f);
        EXPECT_NEAR(std::remainder(engine::EulerAngles(look->rotationCamera).x, 360.0f), c.pitch,
                    0.01f);
    }
}

TEST_F(FirstPersonMovementTest, LookingUpStopsAtTheClampAndTheBodyTurnsByExactlyTheInput) {
    BuildPlayer();
    auto* look = engine::FindObjectOfType<fp::CameraLook>();
    ASSERT_NE(look, nullptr);
    const engine::Quaternion clamped = look->Clamp(engine::Euler(-89.0f, 0.0f, 0.0f));
    // Euler angles read back in 0 to 360, so the upward limit of -60 degrees appears as 300.
    EXPECT_NEAR(engine::EulerAngles(clamped).x, 360.0f - 60.0f, 0.1f);
    const engine::Quaternion inside = look->Clamp(engine::Euler(30.0f, 0.0f, 0.0f));
    EXPECT_NEAR(engine::EulerAngles(inside).x, 30.0f, 0.1f);

    // Yaw follows the look input by sensitivity degrees per unit in the frame.
    const float before = character->transform().eulerAngles().y;
    character->axisLook = {0.0f, 0.0f};
    // At a sensitivity of 1 the turn in degrees equals the look input, so the two compare
    // directly.
    look->sensitivity = {1.0f, 1.0f};
    MouseMove({40.0f, 0.0f});
    frames(1);
    const float input = character->GetInputLook().x;
    const float turned = character->transform().eulerAngles().y - before;
    EXPECT_NE(input, 0.0f);
    // The remainder undoes a wrap through north: from 350 to 10 degrees the difference is -340,
    // which becomes 20.
    EXPECT_NEAR(std::remainder(turned, 360.0f), input, 0.01f);
}

// The settings' sensitivity scales the turn and invert Y flips the pitch.
TEST_F(FirstPersonMovementTest, TheLookFollowsTheSettingsSensitivityAndInvertY) {
    BuildPlayer();
    auto* look = engine::FindObjectOfType<fp::CameraLook>();
    ASSERT_NE(look, nullptr);
    look->sensitivity = {1.0f, 1.0f};
    struct Result {
        float yaw, pitch;
    };
    auto lookOnce = [&](float sensitivity, bool invertY) {
        GameSettings::current().mouseSensitivity = sensitivity;
        GameSettings::current().invertY = invertY;
        // Levelling the camera makes the pitch read below come from this one move and keeps it
        // away from the clamp. The body keeps its heading, so yaw is measured as a difference
        // instead.
        look->transform().set_localRotation(engine::QuaternionIdentity());
        const float yawBefore = character->transform().eulerAngles().y;
        MouseMove({20.0f, 10.0f});
        frames(1);
        const float yaw =
            std::remainder(character->transform().eulerAngles().y - yawBefore, 360.0f);
        const float pitch = std::remainder(look->transform().localEulerAngles().x, 360.0f);
        MouseMove({-20.0f, -10.0f});  // back where the pointer was, outside the measured frame
        frames(1);
        return Result{yaw, pitch};
    };
    const Result normal = lookOnce(1.0f, false);
    // With a zero turn or pitch, the doubled and inverted comparisons would pass without proving
    // anything.
    ASSERT_NE(normal.yaw, 0.0f);
    ASSERT_NE(normal.pitch, 0.0f);
    const Result doubled = lookOnce(2.0f, false);
    EXPECT_NEAR(doubled.yaw, 2.0f * normal.yaw, 0.05f);
    EXPECT_NEAR(doubled.pitch, 2.0f * normal.pitch, 0.05f);
    const Result inverted = lookOnce(1.0f, true);
    EXPECT_NEAR(inverted.yaw, normal.yaw, 0.05f);
    EXPECT_NEAR(inverted.pitch, -normal.pitch, 0.05f);
    // The settings are shared beyond this test, so the defaults go back for whichever runs next.
    GameSettings::current() = {};
}

TEST_F(FirstPersonMovementTest, FootstepsPlayWhileWalkingAndPauseWhenStopped) {
    BuildPlayer();
    auto* steps = character->GetComponent<fp::FootstepPlayer>();
    ASSERT_NE(steps, nullptr);
    EXPECT_FALSE(steps->audioSource->isPlaying());
    KeyDown("w");
    seconds(1.0f);
    EXPECT_TRUE(steps->audioSource->isPlaying());
    KeyUp("w");
    // Leaves time for the walk to slow to a stop before silence is expected.
    seconds(1.5f);
    EXPECT_FALSE(steps->audioSource->isPlaying());
}

}  // namespace
