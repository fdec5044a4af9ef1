// The character controller: grounding, steps, walls, sliding, slopes, ceilings, pushing bodies
// from the hit hook, triggers, and changing its capsule while playing.
#include <gmock/gmock.h>

#include <cmath>

#include "physics_fixture.h"

namespace nba::testing {
namespace {

using namespace engine;
using ::testing::ElementsAre;

// Drives a CharacterController through small scenes of boxes and checks where its capsule ends up,
// which flags Move reports and which hooks its object hears. A typical test builds a floor and an
// obstacle, places the player just above the floor, calls Settle to bring it to rest and only then
// makes the measured moves. The capsule is carried by Move itself, and hit hooks are heard during
// that call. Tests that need trigger or contact hooks, or bodies that react, also run a physics
// step after each move. The parameterised suites repeat one walk over tables of step heights,
// speeds and slope angles.
class ControllerTest : public PhysicsFixture {
protected:
    // A 2 m capsule of radius 0.5 whose feet are at the object's origin.
    CharacterController& Player(const Vector3& feet) {
        GameObject& go = world().CreateGameObject("Player");
        go.transform().set_position(feet);
        auto& cc = go.AddComponent<CharacterController>();
        // Height and radius stay at the component's defaults. Raising the centre by half the
        // height puts the lowest point at local y = 0, which is what lets Feet read the position
        // directly.
        cc.set_center(Vector3(0.0f, 1.0f, 0.0f));
        return cc;
    }
    // Holds only while the centre's y is half the height. A test that changes the height has to
    // move the centre with it.
    float Feet(const CharacterController& cc) { return cc.transform().position().y; }

    // Walks `frames` moves of `perFrame` with the small downward push a game uses on the ground.
    void Walk(CharacterController& cc, const Vector3& perFrame, int frames) {
        // The push gives each move a downward part, so it can meet the floor and report it. No
        // physics step runs here: with nothing in the way the travel is simply perFrame times
        // frames.
        for (int i = 0; i < frames; ++i) cc.Move(perFrame + Vector3(0.0f, -0.03f, 0.0f));
    }
    // Falls under gravity until grounded (or a few seconds pass).
    void Settle(CharacterController& cc) {
        // Speed is updated before the displacement, at 0.02 s a frame, so after n frames the fall
        // is 0.003924 * n(n + 1) / 2, about 0.11 m after 7. An already grounded controller is not
        // moved at all. Running out of frames is not reported, so a test that depends on landing
        // checks isGrounded itself.
        float vy = 0.0f;
        for (int i = 0; i < 300 && !cc.isGrounded(); ++i) {
            vy -= 9.81f * 0.02f;
            cc.Move(Vector3(0.0f, vy * 0.02f, 0.0f));
        }
    }
};

TEST_F(ControllerTest, FallsAndReportsGroundedOnTheFloor) {
    Floor();
    auto& cc = Player(Vector3(0.0f, 3.0f, 0.0f));
    // From 3 m up, a move of 0.1 m ends far above the floor, so it must touch nothing.
    EXPECT_EQ(cc.Move(Vector3(0.0f, -0.1f, 0.0f)), CollisionFlags::None);
    EXPECT_FALSE(cc.isGrounded());
    Settle(cc);
    EXPECT_TRUE(cc.isGrounded());
    EXPECT_TRUE(HasAny(cc.collisionFlags(), CollisionFlags::Below));
    // The capsule rests on its skin, so the feet stop at skinWidth above the floor and not at 0.
    EXPECT_NEAR(Feet(cc), cc.skinWidth(), 0.01f);
    // Standing still with the downward push stays grounded and does not sink.
    Walk(cc, Vec3::zero, 30);
    EXPECT_TRUE(cc.isGrounded());
    // The 30 pushes ask for 0.9 m of downward motion in all, so letting even a small part of each
    // through would show here.
    EXPECT_NEAR(Feet(cc), cc.skinWidth(), 0.01f);
}

// The suite leaves the step offset at its default, so the climbs column depends on that default
// and has to change with it.
struct StepCase {
    const char* name;
    float stepHeight;
    bool climbs;
};

class StepTest : public ControllerTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepTest, ClimbsStepsUpToTheStepOffset) {
    Floor();
    const float h = GetParam().stepHeight;
    // Centred at half its height, the box stands on the floor with its top at h. It reaches back
    // to z = 6, so a walk ending near z = 4 finishes on top of it and not beyond.
    Box("Step", Vector3(0.0f, h * 0.5f, 4.0f), Vector3(4.0f, h, 4.0f));  // front face at z = 2
    auto& cc = Player(Vector3(0.0f, 0.1f, 0.0f));
    Settle(cc);
    Walk(cc, Vector3(0.0f, 0.0f, 0.1f), 40);  // four metres forward
    if (GetParam().climbs) {
        EXPECT_NEAR(Feet(cc), h + cc.skinWidth(), 0.02f);
        // The bound of 3.5 allows up to half a metre of the four to be lost while climbing.
        EXPECT_GT(cc.transform().position().z, 3.5f);
        EXPECT_TRUE(cc.isGrounded());
    } else {
        EXPECT_NEAR(Feet(cc), cc.skinWidth(), 0.02f);
        // The face at 2 less the radius of 0.5 is the furthest the centre can get. The skin would
        // hold it back a little more, so this is an upper bound and not the exact stop.
        EXPECT_LT(cc.transform().position().z, 2.0f - 0.5f + 0.01f);
        // These are the flags of the last move alone, so the capsule must still be pressing
        // against the face when the walk ends.
        EXPECT_TRUE(HasAny(cc.collisionFlags(), CollisionFlags::Sides));
    }
}

INSTANTIATE_TEST_SUITE_P(Heights, StepTest,
                         ::testing::Values(StepCase{"Kerb", 0.15f, true},
                                           StepCase{"Stair", 0.28f, true},
                                           StepCase{"Ledge", 0.6f, false}),
                         [](const ::testing::TestParamInfo<StepCase>& p) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and needs them unique within the suite.
                             return std::string(p.param.name);
                         });

// Steps met at a walk and at a run, with the small downward push of a grounded player: those
// up to the step offset are climbed; higher ones stop the capsule where it first touches, with
// the sides flag on every frame and no shaking back and forth.
struct StepSpeedCase {
    const char* name;
    float stepHeight;
    // Forward metres per Move. With the 0.02 s frame that Settle assumes, 0.05 is 2.5 m/s and 0.12
    // is 6 m/s.
    float perFrame;
    bool climbs;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of the type.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const StepSpeedCase& c, std::ostream* os) {
    *os << c.name;
}

class StepAtSpeedTest : public ControllerTest,
                        public ::testing::WithParamInterface<StepSpeedCase> {};

TEST_P(StepAtSpeedTest, ClimbsLowStepsAndStopsCleanlyAtHighOnes) {
    Floor();
    const StepSpeedCase& c = GetParam();
    Box("Step", Vector3(0.0f, c.stepHeight * 0.5f, 4.0f),
        Vector3(4.0f, c.stepHeight, 4.0f));  // front face at z = 2
    auto& cc = Player(Vector3(0.0f, 0.1f, 0.0f));
    Settle(cc);
    // Rounded up so that the walk never falls short: 4 / 0.12 = 33.3 becomes 34 frames, or 4.08 m.
    const int frames = int(std::ceil(4.0f / c.perFrame));  // four metres forward
    // From the first touch of the ledge on: where the capsule is, and whether the sides flag
    // was missing.
    std::vector<Vector3> blockedAt;
    int sidesMissing = 0;
    for (int i = 0; i < frames; ++i) {
        const CollisionFlags flags = cc.Move(Vector3(0.0f, -0.03f, c.perFrame));
        // Rows that climb are judged by their final position alone.
        if (c.climbs) continue;
        // Skips the approach. Once the first sides hit has been stored the list is no longer
        // empty, so a later frame without the flag gets past this line and is counted as missing.
        if (blockedAt.empty() && !HasAny(flags, CollisionFlags::Sides)) continue;
        blockedAt.push_back(cc.transform().position());
        if (!HasAny(flags, CollisionFlags::Sides)) ++sidesMissing;
    }
    const Vector3 end = cc.transform().position();
    if (c.climbs) {
        EXPECT_NEAR(Feet(cc), c.stepHeight + cc.skinWidth(), 0.02f);
        EXPECT_GT(end.z, 3.5f);
        EXPECT_TRUE(cc.isGrounded());
        return;
    }
    EXPECT_NEAR(Feet(cc), cc.skinWidth(), 0.02f) << "a step above the offset is not climbed";
    EXPECT_LT(end.z, 2.0f - 0.5f + 0.01f);
    EXPECT_EQ(sidesMissing, 0) << "the sides flag is set on every frame against the ledge";
    // Once stopped, the capsule stays put.
    ASSERT_GT(blockedAt.size(), 10u);
    // Each position is compared with the final one and not with its neighbour, so a slow creep
    // fails as well as shaking. Index 0 is left out because the first touch may still be settling.
    // The running rows need about 12 frames to reach the ledge, which leaves some 22 to compare.
    for (size_t i = 1; i < blockedAt.size(); ++i)
        EXPECT_LT(Distance(blockedAt[i], end), 2e-3f) << "frame " << i << " of the push";
}

// The limit is bracketed between 0.3, still climbed, and 0.35, refused. The higher rows change
// where the capsule is touched: a ledge of 0.4 meets its round lower end, where the contact
// slopes, while one of 0.6 meets the straight side, since with a skin of 0.08 the round end stops
// at 0.58.
INSTANTIATE_TEST_SUITE_P(Heights, StepAtSpeedTest,
                         ::testing::Values(StepSpeedCase{"LowStepWalking", 0.2f, 0.05f, true},
                                           StepSpeedCase{"LowStepRunning", 0.2f, 0.12f, true},
                                           StepSpeedCase{"FullStepWalking", 0.3f, 0.05f, true},
                                           StepSpeedCase{"FullStepRunning", 0.3f, 0.12f, true},
                                           StepSpeedCase{"JustTooHighWalking", 0.35f, 0.05f, false},
                                           StepSpeedCase{"LedgeWalking", 0.4f, 0.05f, false},
                                           StepSpeedCase{"LedgeRunning", 0.4f, 0.12f, false},
                                           StepSpeedCase{"HighLedgeWalking", 0.45f, 0.05f, false},
                                           StepSpeedCase{"HighLedgeRunning", 0.45f, 0.12f, false},
                                           StepSpeedCase{"WaistLedgeWalking", 0.5f, 0.05f, false},
                                           StepSpeedCase{"WaistLedgeRunning", 0.55f, 0.12f, false},
                                           StepSpeedCase{"TallLedgeWalking", 0.6f, 0.05f, false},
                                           StepSpeedCase{"TallLedgeRunning", 0.6f, 0.12f, false}),
                         [](const ::testing::TestParamInfo<StepSpeedCase>& p) {
                             return std::string(p.param.name);
                         });

TEST_F(ControllerTest, StopsAtAWallKeepingTheSkinAndSlidesAlongIt) {
    Floor();
    Box("Wall", Vector3(0.0f, 1.5f, 3.0f), Vector3(20.0f, 3.0f, 1.0f));  // face at z = 2.5
    auto& cc = Player(Vector3(0.0f, 0.1f, 0.0f));
    Settle(cc);
    Walk(cc, Vector3(0.0f, 0.0f, 0.2f), 20);
    // With the default sizes this is 2.5 - 0.5 - 0.08 = 1.92, well short of the 4 m the walk asks
    // for.
    const float stop = 2.5f - cc.radius() - cc.skinWidth();
    EXPECT_NEAR(cc.transform().position().z, stop, 0.02f);
    EXPECT_TRUE(HasAny(cc.collisionFlags(), CollisionFlags::Sides));
    EXPECT_TRUE(cc.isGrounded());
    // Pressing diagonally into the wall keeps the sideways part of the motion.
    Walk(cc, Vector3(0.1f, 0.0f, 0.1f), 20);
    // Twenty moves of 0.1 give the full 2 m sideways, so the wall may take away only the part of
    // the motion that points into it. This also needs the first walk to have left x at 0.
    EXPECT_NEAR(cc.transform().position().x, 2.0f, 0.05f);
    EXPECT_NEAR(cc.transform().position().z, stop, 0.02f);
}

struct SlopeCase {
    const char* name;
    float degrees;
    // The rows with 0.3 check that climbing steps neither hinders a slope within the limit nor
    // carries the capsule up one beyond it.
    float stepOffset;
    bool walksUp;
};

class SlopeTest : public ControllerTest, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(SlopeTest, WalksUpSlopesWithinTheLimitOnly) {
    Floor();
    // A long slab tilted about x, rising along +z from z = 2.
    GameObject& ramp = Box("Ramp", Vector3(0.0f), Vector3(6.0f, 0.2f, 20.0f));
    const float a = GetParam().degrees * Mathf::Deg2Rad;
    ramp.transform().set_rotation(Euler(-GetParam().degrees, 0.0f, 0.0f));
    // Puts the low end of the slab's upper face at floor level, close to z = 2, whatever the
    // angle: from the middle it is 10 m down the slope and 0.1 m out through half the thickness.
    // At 38 degrees the centre comes to about y = 6.08, z = 9.88. A gap or lip here would turn the
    // slope test into a step test.
    ramp.transform().set_position(
        Vector3(0.0f, 10.0f * std::sin(a) - 0.1f * std::cos(a), 2.0f + 10.0f * std::cos(a)));
    auto& cc = Player(Vector3(0.0f, 0.1f, 0.0f));
    cc.set_stepOffset(GetParam().stepOffset);
    Settle(cc);
    Walk(cc, Vector3(0.0f, 0.0f, 0.1f), 50);
    if (GetParam().walksUp) {
        // Five metres forward would end about 3 m past the foot of the ramp, where the gentlest
        // slope, 20 degrees, has risen 3 * 0.364 = 1.09 m. Losing much of the forward motion would
        // fail that row.
        EXPECT_GT(Feet(cc), 1.0f);
        EXPECT_TRUE(cc.isGrounded());
    } else {
        EXPECT_LT(Feet(cc), 0.3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Angles, SlopeTest,
                         ::testing::Values(SlopeCase{"Gentle", 20.0f, 0.0f, true},
                                           SlopeCase{"Steep", 38.0f, 0.0f, true},
                                           SlopeCase{"SteepWithSteps", 38.0f, 0.3f, true},
                                           SlopeCase{"TooSteep", 60.0f, 0.0f, false},
                                           SlopeCase{"TooSteepForSteps", 60.0f, 0.3f, false}),
                         [](const ::testing::TestParamInfo<SlopeCase>& p) {
                             return std::string(p.param.name);
                         });

TEST_F(ControllerTest, ReportsACeilingHitWhenMovingUpIntoIt) {
    Floor();
    Box("Ceiling", Vector3(0.0f, 3.0f, 0.0f), Vector3(10.0f, 1.0f, 10.0f));  // underside at 2.5
    auto& cc = Player(Vector3(0.0f, 0.1f, 0.0f));
    Settle(cc);
    // Added after settling, so the floor hits of the landing are not in the log.
    auto& log = cc.gameObject().AddComponent<ContactRecorder>();
    // The head stands at 2.08 and must stop a skin below 2.5, so only about 0.34 m of this metre
    // is free.
    const CollisionFlags flags = cc.Move(Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_TRUE(HasAny(flags, CollisionFlags::Above));
    EXPECT_FALSE(cc.isGrounded());
    EXPECT_NEAR(Feet(cc) + cc.height(), 2.5f - cc.skinWidth(), 0.02f);
    ASSERT_FALSE(log.controllerHits.empty());
    const ControllerColliderHit& hit = log.controllerHits.back();
    EXPECT_EQ(hit.gameObject->name(), "Ceiling");
    EXPECT_GT(hit.moveDirection.y, 0.0f);
    // The normal points from the surface that was hit towards the controller, hence down from a
    // ceiling.
    EXPECT_NEAR(hit.normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 2.5f, 0.02f);
    EXPECT_EQ(hit.controller, &cc);
}

// Pushes the bodies its controller walks into, the way a game's movement does.
class Pusher : public Component {
public:
    float strength = 50.0f;
    void OnControllerColliderHit(const ControllerColliderHit& hit) override {
        // Colliders without a body, such as the floor, arrive here with a null rigidbody, and a
        // kinematic body does not answer to forces.
        if (!hit.rigidbody || hit.rigidbody->isKinematic()) return;
        // A move straight along z gives a force of (0, 17.5, 50). The upward part takes weight off
        // the floor contact, and applying it at the hit point can also turn the body.
        hit.rigidbody->AddForceAtPosition((hit.moveDirection + Vec3::up * 0.35f) * strength,
                                          hit.point);
    }
};

TEST_F(ControllerTest, HitHookCanPushALightBody) {
    Floor();
    GameObject& crate = Box("Crate", Vector3(0.0f, 0.25f, 2.0f), Vector3(0.5f));
    auto& rb = Dynamic(crate, 0.5f);
    auto& cc = Player(Vector3(0.0f, 0.1f, 0.0f));
    cc.gameObject().AddComponent<Pusher>();
    Settle(cc);
    for (int i = 0; i < 60; ++i) {
        // The hook adds its force during Move, and the body answers to it in the physics step that
        // follows, so both are needed in each round.
        cc.Move(Vector3(0.0f, -0.03f, 0.1f));
        steps(1);
    }
    EXPECT_GT(crate.transform().position().z, 3.0f);
    EXPECT_TRUE(rb.velocity().z > 0.0f || !rb.IsSleeping());
    // Without the hook the controller only stops at bodies.
    GameObject& heavy = Box("Heavy", Vector3(5.0f, 0.25f, 2.0f), Vector3(0.5f));
    // Same size and same Dynamic argument as the crate, whatever the name says, so the missing
    // Pusher is the only thing that differs.
    Dynamic(heavy, 0.5f);
    auto& other = Player(Vector3(5.0f, 0.1f, 0.0f));
    Settle(other);
    for (int i = 0; i < 30; ++i) {
        other.Move(Vector3(0.0f, -0.03f, 0.1f));
        steps(1);
    }
    EXPECT_NEAR(heavy.transform().position().z, 2.0f, 0.01f);
    EXPECT_NEAR(other.transform().position().z, 2.0f - 0.25f - 0.5f - other.skinWidth(), 0.05f);
    EXPECT_NEAR(Feet(other), other.skinWidth(), 0.01f)
        << "a box above the step offset is not climbed";
}

TEST_F(ControllerTest, AHitHookThatRemovesTheControllerEndsTheReport) {
    // A hook that takes the controller away at once (the player turns into a ragdoll); the
    // receivers after it, and the hits after that, are not told of a controller that is gone.
    class Ragdoll : public Component {
    public:
        void OnControllerColliderHit(const ControllerColliderHit& hit) override {
            DestroyImmediate(hit.controller);
        }
    };
    Floor();
    Box("Wall", Vector3(0.0f, 1.5f, 1.0f), Vector3(20.0f, 3.0f, 0.5f));
    auto& cc = Player(Vector3(0.0f, 0.1f, 0.0f));
    // Taken before the move, because cc refers to a destroyed component afterwards.
    GameObject& player = cc.gameObject();
    Settle(cc);
    // Has to be added before the recorder: the hook then destroys the controller while the
    // recorder is still waiting for its turn.
    player.AddComponent<Ragdoll>();
    auto& log = player.AddComponent<ContactRecorder>();
    cc.Move(Vector3(0.0f, -0.05f, 1.0f));  // into the floor and the wall: two hits
    EXPECT_EQ(player.GetComponent<CharacterController>(), nullptr);
    EXPECT_TRUE(log.controllerHits.empty());
}

TEST_F(ControllerTest, EntersAndLeavesTriggersOnBothSides) {
    Floor();
    GameObject& zone = Trigger("Pickup", Vector3(0.0f, 1.0f, 3.0f), Vector3(1.0f));
    auto& zoneLog = zone.AddComponent<ContactRecorder>();
    auto& cc = Player(Vector3(0.0f, 0.1f, 0.0f));
    auto& playerLog = cc.gameObject().AddComponent<ContactRecorder>();
    Settle(cc);
    for (int i = 0; i < 60; ++i) {
        cc.Move(Vector3(0.0f, -0.03f, 0.1f));
        steps(1);
        // After move 30 the centre is at z = 3.1, inside the zone that spans 2.5 to 3.5. The lists
        // are checked here so that an enter told late, on the way out, would not pass.
        if (i == 30) {
            EXPECT_THAT(zoneLog.enters, ElementsAre("Player"));
            EXPECT_THAT(playerLog.enters, ElementsAre("Pickup"));
        }
    }
    EXPECT_GT(cc.transform().position().z, 5.0f) << "a trigger does not block";
    EXPECT_THAT(zoneLog.exits, ElementsAre("Player"));
    EXPECT_THAT(playerLog.exits, ElementsAre("Pickup"));
}

TEST_F(ControllerTest, TouchingABodyRaisesCollisionEnterOnBoth) {
    Floor();
    GameObject& monster = Box("Monster", Vector3(0.0f, 1.0f, 3.0f), Vector3(1.0f, 2.0f, 1.0f));
    auto& monsterLog = monster.AddComponent<ContactRecorder>();
    // Kinematic, so it has a body to report but stays where it is when walked into.
    Dynamic(monster).set_isKinematic(true);
    auto& cc = Player(Vector3(0.0f, 0.1f, 0.0f));
    auto& playerLog = cc.gameObject().AddComponent<ContactRecorder>();
    Settle(cc);
    for (int i = 0; i < 40; ++i) {
        cc.Move(Vector3(0.0f, -0.03f, 0.1f));
        steps(1);
    }
    // One entry although the player keeps pressing for the rest of the 40 moves. The floor it
    // stands on has no body and is not listed.
    EXPECT_THAT(playerLog.collisions, ElementsAre("Monster"));
    EXPECT_THAT(monsterLog.collisions, ElementsAre("Player"));
}

TEST_F(ControllerTest, HeightAndCentreCanChangeWhilePlaying) {
    Floor();
    Box("Duct", Vector3(0.0f, 2.0f, 5.0f),
        Vector3(4.0f, 2.0f, 4.0f));  // underside at 1, from z = 3
    auto& cc = Player(Vector3(0.0f, 0.1f, 0.0f));
    Settle(cc);
    Walk(cc, Vector3(0.0f, 0.0f, 0.2f), 20);
    EXPECT_LT(cc.transform().position().z, 3.0f - 0.5f + 0.01f) << "too tall for the duct";
    // The radius goes first: a height of 0.8 is still more than twice 0.3, while with the old 0.5
    // the capsule would for a moment be shorter than its own diameter.
    cc.set_radius(0.3f);
    cc.set_height(0.8f);
    // Half the new height, which keeps the feet at the origin. With the skin the head is then at
    // 0.88, under the duct's 1 m.
    cc.set_center(Vector3(0.0f, 0.4f, 0.0f));
    Walk(cc, Vector3(0.0f, 0.0f, 0.2f), 20);
    EXPECT_GT(cc.transform().position().z, 5.0f);
    EXPECT_TRUE(cc.isGrounded());
    cc.set_radius(-1.0f);
    EXPECT_TRUE(logged(LogType::Error, "radius must be positive"));
    // A refused value leaves the previous one in force, not the default.
    EXPECT_FLOAT_EQ(cc.radius(), 0.3f);
}

TEST_F(ControllerTest, VelocityIsTheLastDisplacementOverTheFrameTime) {
    Floor();
    auto& cc = Player(Vector3(0.0f, 0.1f, 0.0f));
    step(0.02f);  // the frame time Move divides by
    Settle(cc);
    cc.Move(Vector3(0.1f, 0.0f, 0.0f));
    EXPECT_NEAR(cc.velocity().x, 0.1f / 0.02f, 1e-2f);
    // SimpleMove takes a speed where Move takes a displacement: 2 comes back as 2, while the 0.1
    // above read as 5.
    EXPECT_TRUE(cc.SimpleMove(Vector3(2.0f, 0.0f, 0.0f)));
    EXPECT_NEAR(cc.velocity().x, 2.0f, 1e-2f);
}

TEST_F(ControllerTest, MovingAnInactiveControllerIsAnError) {
    auto& cc = Player(Vector3(0.0f));
    cc.gameObject().SetActive(false);
    EXPECT_EQ(cc.Move(Vector3(1.0f, 0.0f, 0.0f)), CollisionFlags::None);
    EXPECT_TRUE(logged(LogType::Error, "inactive controller"));
    // The refused move must leave the position exactly untouched, hence no tolerance.
    EXPECT_EQ(cc.transform().position(), Vec3::zero);
}

TEST_F(ControllerTest, IgnoresItsOwnChildColliders) {
    Floor();
    auto& cc = Player(Vector3(0.0f, 0.1f, 0.0f));
    // Wider than the capsule, 1.2 against 1, so it encloses the controller's sides. If it counted
    // as an obstacle, each move would start inside it.
    GameObject& hitbox = Box("Hitbox", Vector3(0.0f, 1.0f, 0.0f), Vector3(1.2f, 2.0f, 1.2f));
    hitbox.transform().SetParent(&cc.transform());
    Settle(cc);
    Walk(cc, Vector3(0.0f, 0.0f, 0.1f), 10);
    EXPECT_NEAR(cc.transform().position().z, 1.0f, 1e-3f);
    EXPECT_NEAR(hitbox.transform().position().z, 1.0f, 1e-3f);
}

}  // namespace
}  // namespace nba::testing
