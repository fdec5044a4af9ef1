// Contact hooks: collision enter on both sides with its description, trigger enter and exit on
// both sides (also when a collider inside goes away), ignored pairs and the layer matrix.
#include <gmock/gmock.h>

#include <cmath>
#include <functional>

#include "physics_fixture.h"

namespace nba::testing {
namespace {

using namespace engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs small scenes step by step and compares the names noted by ContactRecorder components, in
// order, with the contacts that should have been heard. Many trigger tests share one scene, a ball
// crossing a gate, built by ShootThroughGate; the others set up their own floors, crates and
// zones. Hooks are raised during a physics step, and also directly when a trigger is deactivated
// around something. The tests therefore remove objects, change rules or move colliders both
// between steps and from inside hooks, then check that each side hears an enter and an exit that
// match, once each.
class ContactsTest : public PhysicsFixture {
protected:
    // A ball flying along +x through a trigger box at x = 5.
    void ShootThroughGate() {
        // Created before the ball, which the tests about removal inside a hook rely on. The gate
        // spans x 4.5 to 5.5, so a ball of radius 0.25 touches it from about 4.25 to 5.75.
        gate = &Trigger("Gate", Vector3(5.0f, 0.0f, 0.0f), Vector3(1.0f, 3.0f, 3.0f));
        gateLog = &gate->AddComponent<ContactRecorder>();
        ball = &Ball("Ball", Vector3(0.0f), 0.25f);
        ballLog = &ball->AddComponent<ContactRecorder>();
        body = &Dynamic(*ball);
        // Without gravity the ball stays on its line and covers 0.2 m a step, so 25 steps bring it
        // to x = 5. The step counts in the tests rest on this.
        body->set_useGravity(false);
        body->set_velocity(Vector3(10.0f, 0.0f, 0.0f));
    }

    // These are null until ShootThroughGate has run and point at objects the world owns. Once a
    // test has destroyed the ball, ball, ballLog and body must no longer be read.
    GameObject* gate = nullptr;
    GameObject* ball = nullptr;
    ContactRecorder* gateLog = nullptr;
    ContactRecorder* ballLog = nullptr;
    Rigidbody* body = nullptr;
};

TEST_F(ContactsTest, PassingThroughATriggerRaisesOneEnterAndOneExitOnBothSides) {
    ShootThroughGate();
    steps(25);  // x = 5: inside
    EXPECT_THAT(gateLog->enters, ElementsAre("Ball"));
    EXPECT_THAT(ballLog->enters, ElementsAre("Gate"));
    EXPECT_THAT(gateLog->exits, IsEmpty());
    steps(25);  // x = 10: well past
    // Still a single entry: staying inside for several steps is not a new enter.
    EXPECT_THAT(gateLog->enters, ElementsAre("Ball"));
    EXPECT_THAT(gateLog->exits, ElementsAre("Ball"));
    EXPECT_THAT(ballLog->exits, ElementsAre("Gate"));
    // Trigger overlaps go to the trigger hooks only and are not reported as collisions as well.
    EXPECT_THAT(ballLog->collisions, IsEmpty());
    EXPECT_NEAR(body->velocity().x, 10.0f, 1e-4f) << "a trigger does not block";
}

struct Removal {
    const char* name;
    // The world is passed in because destroying goes through it; the other ways act on the ball
    // alone.
    std::function<void(World&, GameObject& ball)> remove;
};

class LeavingTriggerTest : public ContactsTest, public ::testing::WithParamInterface<Removal> {};

TEST_P(LeavingTriggerTest, ColliderGoingAwayInsideRaisesTheExitOnTheTrigger) {
    ShootThroughGate();
    steps(25);  // x = 5: in the middle
    ASSERT_THAT(gateLog->enters, ElementsAre("Ball"));
    GetParam().remove(world(), *ball);
    // One step for the removal to take effect, whichever way it was done. From here on only the
    // gate's log is read, since the ball's recorder may be gone.
    step();
    EXPECT_THAT(gateLog->exits, ElementsAre("Ball"));
    // A pair kept by mistake after its collider has gone would show up here as a second exit.
    steps(40);
    EXPECT_THAT(gateLog->exits, ElementsAre("Ball")) << "only once";
    EXPECT_THAT(gateLog->enters, ElementsAre("Ball"));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingTriggerTest,
    ::testing::Values(Removal{"Destroyed", [](World& w, GameObject& b) { w.Destroy(&b); }},
                      Removal{"Deactivated", [](World&, GameObject& b) { b.SetActive(false); }},
                      Removal{"ColliderDisabled",
                              [](World&, GameObject& b) {
                                  b.GetComponent<Collider>()->set_enabled(false);
                              }}),
    [](const ::testing::TestParamInfo<Removal>& p) { return std::string(p.param.name); });

TEST_F(ContactsTest, TriggerThatGoesAwayTellsTheBodyInside) {
    ShootThroughGate();
    steps(25);
    gate->SetActive(false);
    // No step lies between this and SetActive, so the exit has to be raised by the deactivation
    // itself.
    EXPECT_THAT(ballLog->exits, ElementsAre("Gate"));
    gate->SetActive(true);
    // The ball has moved on to x = 5.2 by now, still inside the gate.
    steps(1);
    EXPECT_THAT(ballLog->enters, ElementsAre("Gate", "Gate")) << "back again: a new entry";
}

TEST_F(ContactsTest, RestingBodiesAndStaticCollidersKeepTheirTriggerState) {
    Floor();
    GameObject& crate = Box("Crate", Vector3(0.0f, 0.5f, 0.0f));
    auto& rb = Dynamic(crate);
    auto& crateLog = crate.AddComponent<ContactRecorder>();
    // Four seconds, enough for the crate to fall asleep, which the rest of the test needs.
    steps(200);
    ASSERT_TRUE(rb.IsSleeping());
    // A trigger that appears around a sleeping body, and one moved onto a static wall.
    auto& zoneLog =
        Trigger("Zone", Vector3(0.0f, 0.5f, 0.0f), Vector3(3.0f)).AddComponent<ContactRecorder>();
    GameObject& wall = Box("Wall", Vector3(10.0f, 1.0f, 0.0f));
    GameObject& beam = Trigger("Beam", Vector3(20.0f, 1.0f, 0.0f), Vector3(1.0f));
    auto& beamLog = beam.AddComponent<ContactRecorder>();
    steps(5);
    // Neither the beam nor the wall has a body, so only the change of the transform can bring this
    // pair to notice.
    beam.transform().set_position(wall.transform().position());
    // Nothing moves during these steps. A pair dropped because both sides are at rest would give a
    // false exit, or a second enter when found again.
    steps(100);
    // The zone reaches from y = -1 to 2 and so takes in the floor as well. Both are found in the
    // same step, and their order is not promised.
    EXPECT_THAT(zoneLog.enters, ::testing::UnorderedElementsAre("Crate", "Floor"));
    EXPECT_THAT(crateLog.enters, ElementsAre("Zone"));
    EXPECT_THAT(beamLog.enters, ElementsAre("Wall"));
    EXPECT_THAT(zoneLog.exits, IsEmpty());
    EXPECT_THAT(crateLog.exits, IsEmpty());
    // A trigger appearing around the body must not wake it.
    EXPECT_TRUE(rb.IsSleeping());
    beam.transform().set_position(Vector3(30.0f, 1.0f, 0.0f));
    steps(1);
    EXPECT_THAT(beamLog.exits, ElementsAre("Wall"));
}

TEST_F(ContactsTest, LandingRaisesCollisionEnterOnBothObjectsWithTheContact) {
    GameObject& floor = Floor();
    auto& floorLog = floor.AddComponent<ContactRecorder>();
    GameObject& crate = Box("Crate", Vector3(0.0f, 2.5f, 0.0f));
    auto& crateLog = crate.AddComponent<ContactRecorder>();
    Dynamic(crate);
    // The drop of 2 m takes about 0.64 s, or 32 steps. The rest of the time the crate lies on the
    // floor, which must not raise another enter.
    steps(100);
    ASSERT_THAT(crateLog.collisions, ElementsAre("Floor"));
    ASSERT_THAT(floorLog.collisions, ElementsAre("Crate"));
    // Each side gets its own record, and it describes the other object: the crate's speaks of the
    // floor, which has no body, hence the null rigidbody.
    const Collision& c = crateLog.collisionRecords[0];
    EXPECT_EQ(c.collider, floor.GetComponent<Collider>());
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_EQ(c.transform, &floor.transform());
    ASSERT_GT(c.contactCount(), 0);
    EXPECT_NEAR(c.contacts[0].normal.y, 1.0f, 1e-3f) << "from the floor towards the crate";
    EXPECT_NEAR(c.contacts[0].point.y, 0.0f, 0.05f);
    // It hit the floor at about sqrt(2 g 2) = 6.3 m/s; seen from the crate the floor came up.
    EXPECT_NEAR(c.relativeVelocity.y, 6.3f, 0.4f);
    // The same contact seen from the floor, so the normal and the relative velocity change sign.
    const Collision& f = floorLog.collisionRecords[0];
    EXPECT_NEAR(f.contacts[0].normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(f.relativeVelocity.y, -6.3f, 0.4f);
    EXPECT_EQ(f.rigidbody, crate.GetComponent<Rigidbody>());
}

TEST_F(ContactsTest, HooksAlsoReachTheBodyOfAChildCollider) {
    Floor();
    GameObject& robot = world().CreateGameObject("Robot");
    robot.transform().set_position(Vector3(0.0f, 2.0f, 0.0f));
    auto& robotLog = robot.AddComponent<ContactRecorder>();
    GameObject& foot = Box("Foot", Vector3(0.0f, 1.5f, 0.0f));
    // The robot has no collider of its own. Its body, added further down, moves by the collider on
    // this child.
    foot.transform().SetParent(&robot.transform());
    auto& footLog = foot.AddComponent<ContactRecorder>();
    Dynamic(robot);
    steps(100);
    // One contact is told to both objects: the one that has the collider and the one that has the
    // body.
    EXPECT_THAT(robotLog.collisions, ElementsAre("Floor"));
    EXPECT_THAT(footLog.collisions, ElementsAre("Floor"));
}

TEST_F(ContactsTest, StaticCollidersTouchingEachOtherRaiseNothing) {
    // The two boxes overlap from the start, but neither has a body that could collide.
    auto& a = Box("A", Vector3(0.0f)).AddComponent<ContactRecorder>();
    auto& b = Box("B", Vector3(0.5f, 0.0f, 0.0f)).AddComponent<ContactRecorder>();
    steps(5);
    EXPECT_THAT(a.collisions, IsEmpty());
    EXPECT_THAT(b.collisions, IsEmpty());
}

TEST_F(ContactsTest, IgnoredPairPassesThroughAndARestoredOneCollides) {
    GameObject& floor = Floor();
    auto& floorCollider = *floor.GetComponent<Collider>();
    GameObject& ghost = Ball("Ghost", Vector3(0.0f, 2.0f, 0.0f));
    GameObject& solid = Ball("Solid", Vector3(5.0f, 2.0f, 0.0f));
    auto& ghostLog = ghost.AddComponent<ContactRecorder>();
    Dynamic(ghost);
    Dynamic(solid);
    Physics::IgnoreCollision(*ghost.GetComponent<Collider>(), floorCollider);
    Physics::IgnoreCollision(*solid.GetComponent<Collider>(), floorCollider);
    // Asked with the two colliders the other way round: an ignored pair has no order.
    EXPECT_TRUE(Physics::GetIgnoreCollision(floorCollider, *ghost.GetComponent<Collider>()));
    steps(10);
    // After 10 steps the solid ball has fallen only about 0.2 m, so the rule is lifted before it
    // reaches the floor.
    Physics::IgnoreCollision(*solid.GetComponent<Collider>(), floorCollider, false);
    steps(100);
    // With nothing to stop it the ghost falls more than 20 m in these 2.2 s.
    EXPECT_LT(ghost.transform().position().y, -5.0f);
    EXPECT_THAT(ghostLog.collisions, IsEmpty());
    EXPECT_NEAR(solid.transform().position().y, 0.5f, 0.05f);
}

TEST_F(ContactsTest, AFastBodyOfAnIgnoredPairIsNotStoppedByItsContinuousSweep) {
    GameObject& floor = Floor();
    GameObject& fast = Ball("Fast", Vector3(0.0f, 1.0f, 0.0f));
    Dynamic(fast);
    auto& body = *fast.GetComponent<Rigidbody>();
    body.set_collisionDetectionMode(CollisionDetectionMode::Continuous);
    body.set_useGravity(false);
    // At 0.6 m a step the ball moves further than its radius, which is the case the continuous
    // sweep is for. The sweep has to honour the ignored pair just as the ordinary contact does.
    body.set_velocity({0.0f, -30.0f, 0.0f});
    Physics::IgnoreCollision(*fast.GetComponent<Collider>(), *floor.GetComponent<Collider>());
    steps(5);
    EXPECT_LT(fast.transform().position().y, -1.0f);
    // A sweep that clamped the motion for even one step would also have changed the speed.
    EXPECT_NEAR(body.velocity().y, -30.0f, 0.01f);
}

TEST_F(ContactsTest, IgnoringAPairWhileTouchingLetsItFallThrough) {
    GameObject& floor = Floor();
    GameObject& crate = Box("Crate", Vector3(0.0f, 0.5f, 0.0f));
    Dynamic(crate);
    steps(100);
    ASSERT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
    // The contact already exists, so the rule must remove it and not just prevent new ones. Should
    // the crate be asleep by now, it has to be woken, or it would hang in the air.
    Physics::IgnoreCollision(*crate.GetComponent<Collider>(), *floor.GetComponent<Collider>());
    steps(50);
    // One second of free fall is nearly 5 m, so 1 m leaves ample room for a slow start.
    EXPECT_LT(crate.transform().position().y, -1.0f);
}

TEST_F(ContactsTest, IgnoredPairsOfCollidersThatAreGoneAreForgotten) {
    // Every shot ignores its shooter; the shots do not live long.
    GameObject& shooter = Ball("Shooter", Vector3(0.0f, 10.0f, 0.0f));
    for (int i = 0; i < 1000; ++i) {
        GameObject& shot = Ball("Shot", Vector3(0.0f, 10.0f, 2.0f), 0.05f);
        Physics::IgnoreCollision(*shot.GetComponent<Collider>(), *shooter.GetComponent<Collider>());
        // The pair is left for the physics world to clean up; nothing here takes the ignore rule
        // back.
        Destroy(&shot);
        step();
    }
    // The bound is well above zero, so dead pairs may be dropped in batches. Keeping them all
    // would give 1000.
    EXPECT_LT(physics().ignoredPairCount(), 200u);
    GameObject& last = Ball("Last", Vector3(0.0f, 10.0f, 2.0f), 0.05f);
    Physics::IgnoreCollision(*last.GetComponent<Collider>(), *shooter.GetComponent<Collider>());
    // Clearing out dead pairs must not stop new ones from being remembered.
    EXPECT_TRUE(Physics::GetIgnoreCollision(*shooter.GetComponent<Collider>(),
                                            *last.GetComponent<Collider>()));
}

TEST_F(ContactsTest, LayerMatrixDecidesWhichLayersMeet) {
    Floor().set_layer(9);
    GameObject& ghost = Ball("Ghost", Vector3(0.0f, 2.0f, 0.0f));
    ghost.set_layer(8);
    GameObject& solid = Ball("Solid", Vector3(5.0f, 2.0f, 0.0f));
    solid.set_layer(10);
    Dynamic(ghost);
    Dynamic(solid);
    Physics::IgnoreLayerCollision(8, 9);
    // The matrix is symmetric: set for (8, 9), it also answers for (9, 8).
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(10, 9));
    steps(100);
    EXPECT_LT(ghost.transform().position().y, -5.0f);
    EXPECT_NEAR(solid.transform().position().y, 0.5f, 0.05f);
    Physics::IgnoreLayerCollision(40, 1);
    EXPECT_TRUE(logged(LogType::Error, "layers must be in 0..31"));
}

// A rule that kept two overlapping colliders apart is lifted while neither moves: the pair is
// found at the next step, as if they had just met. And a rule laid on them again parts them.
struct RuleChange {
    const char* name;
    // The first lays the rule, the second lifts it. The test calls part twice, so it has to work
    // again after join.
    std::function<void(Collider&zone, Collider&ball)> part, join;
};

// Keeps GoogleTest from printing the bytes of the function objects when a case fails.
void PrintTo(const RuleChange& r, std::ostream* os) {
    *os << r.name;
}

class LiftedRuleTest : public ContactsTest, public ::testing::WithParamInterface<RuleChange> {};

TEST_P(LiftedRuleTest, APairThatAlreadyOverlapsIsFoundWhenItsRuleIsLifted) {
    GameObject& zone = Trigger("Zone", Vector3(0.0f, 1.0f, 0.0f), Vector3(4.0f));
    zone.set_layer(8);
    auto& zoneLog = zone.AddComponent<ContactRecorder>();
    GameObject& ball = Ball("Ball", Vector3(0.0f, 1.0f, 0.0f));
    ball.set_layer(9);
    auto& ballBody = Dynamic(ball);
    // The ball hangs motionless in the middle of the zone, so only the change of rule can make the
    // pair appear or go.
    ballBody.set_useGravity(false);
    Collider& zoneCollider = *zone.GetComponent<Collider>();
    Collider& ballCollider = *ball.GetComponent<Collider>();
    // Laid before the first step, so the two have never been a pair.
    GetParam().part(zoneCollider, ballCollider);
    steps(5);
    EXPECT_THAT(zoneLog.enters, IsEmpty());
    EXPECT_EQ(physics().broadphasePairCount(), 0) << "a refused pair is not held";
    GetParam().join(zoneCollider, ballCollider);
    steps(1);
    EXPECT_THAT(zoneLog.enters, ElementsAre("Ball"));
    // Laid while the overlap is known, so this time the pair must be dropped with an exit and not
    // just forgotten.
    GetParam().part(zoneCollider, ballCollider);
    steps(1);
    EXPECT_THAT(zoneLog.exits, ElementsAre("Ball"));
    EXPECT_EQ(physics().broadphasePairCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, LiftedRuleTest,
    ::testing::Values(
        RuleChange{"LayerMatrix", [](Collider&, Collider&) { Physics::IgnoreLayerCollision(8, 9); },
                   [](Collider&, Collider&) { Physics::IgnoreLayerCollision(8, 9, false); }},
        RuleChange{"IgnoredPair", [](Collider& z, Collider& b) { Physics::IgnoreCollision(z, b); },
                   [](Collider& z, Collider& b) { Physics::IgnoreCollision(z, b, false); }},
        RuleChange{"LayerOfTheObject",
                   [](Collider&, Collider& b) {
                       // Here the matrix keeps its rule throughout and the ball changes layer
                       // instead: 9 is refused by the zone's layer 8, while 10 is not. Calling
                       // this a second time only repeats the matrix setting.
                       Physics::IgnoreLayerCollision(8, 9);
                       b.gameObject().set_layer(9);
                   },
                   [](Collider&, Collider& b) { b.gameObject().set_layer(10); }}),
    [](const ::testing::TestParamInfo<RuleChange>& p) { return std::string(p.param.name); });

TEST_F(ContactsTest, TriggersHonourIgnoredPairs) {
    ShootThroughGate();
    // No step has run since the scene was built, so the rule is in place before the ball comes
    // near the gate.
    Physics::IgnoreCollision(*gate->GetComponent<Collider>(), *ball->GetComponent<Collider>());
    steps(50);
    EXPECT_THAT(gateLog->enters, IsEmpty());
    EXPECT_THAT(ballLog->enters, IsEmpty());
}

// Throws from its hooks: the others still get theirs and the step goes on.
class Grumpy : public Component {
public:
    // Derived from std::exception, so its text can be logged along with the exception.
    void OnCollisionEnter(const Collision&) override { throw std::runtime_error("grumpy"); }
};

TEST_F(ContactsTest, AThrowingHookIsLoggedAndTheOthersStillRun) {
    Floor();
    GameObject& crate = Box("Crate", Vector3(0.0f, 1.0f, 0.0f));
    // Added before the recorder so that it throws first. An exception that ended the round of
    // hooks would leave the recorder's list empty.
    crate.AddComponent<Grumpy>();
    auto& log = crate.AddComponent<ContactRecorder>();
    Dynamic(crate);
    steps(50);
    EXPECT_THAT(log.collisions, ElementsAre("Floor"));
    EXPECT_TRUE(logged(LogType::Exception, "grumpy"));
}

// Destroys its own object when hit, as bullets do.
class SelfDestruct : public Component {
public:
    // Unlike DestroyImmediate, this lets the object last until the current hooks are done, so the
    // other side can still be told about it.
    void OnCollisionEnter(const Collision&) override { engine::Destroy(&gameObject()); }
};

// Removes whatever enters it on the spot.
class Shredder : public Component {
public:
    // After this call the collider behind other is gone, so nothing later in the same round may
    // use it.
    void OnTriggerEnter(Collider& other) override { engine::DestroyImmediate(&other.gameObject()); }
};

TEST_F(ContactsTest, HookDestroyingTheOtherSideAtOnceStopsItsHooks) {
    ShootThroughGate();
    // The order on the gate now is gateLog, the shredder, and then a second recorder. The first
    // must hear the ball and the last must not.
    gate->AddComponent<Shredder>();
    gate->AddComponent<ContactRecorder>();  // after the shredder: the ball is gone by then
    steps(30);
    EXPECT_EQ(physics().rigidbodyCount(), 0);
    // Index 1 is the recorder added after the shredder; gateLog is index 0.
    EXPECT_THAT(gate->GetComponents<ContactRecorder>()[1]->enters, IsEmpty());
    EXPECT_THAT(gateLog->enters, ElementsAre("Ball"))
        << "the recorder before the shredder heard it";
    // The exit is told although the ball no longer exists, because this recorder has heard the
    // matching enter.
    EXPECT_THAT(gateLog->exits, ElementsAre("Ball")) << "destroyed inside: it left";
}

// Runs an action when something enters its trigger.
class OnEnter : public Component {
public:
    // Gets the component itself as well, so that one function without captures can reach the gate
    // it sits on.
    std::function<void(OnEnter&, Collider&)> action;
    void OnTriggerEnter(Collider& other) override {
        if (action) action(*this, other);
    }
};

struct EarlyRemoval {
    const char* name;
    // Given to the gate's hook, which hears the enter first (the gate was made first).
    std::function<void(OnEnter& gate, Collider& entering)> remove;
    // What each list should hold once the ball is in the middle of the gate. The table fills them
    // in this order: enters and exits of the gate, then those of the ball.
    std::vector<std::string> gateEnters, gateExits, ballEnters, ballExits;
};

class RemovedBeforeTheOtherSideIsToldTest : public ContactsTest,
                                            public ::testing::WithParamInterface<EarlyRemoval> {};

// A pickup that goes when touched, or a hook that removes what touched it: the other side of
// the pair has not heard the enter yet and must not hear an exit first (or an enter after it).
TEST_P(RemovedBeforeTheOtherSideIsToldTest, EachSideHearsMatchingEntersAndExits) {
    ShootThroughGate();
    // Comes after gateLog among the gate's components, so gateLog has noted the enter before
    // anything is removed.
    gate->AddComponent<OnEnter>().action = GetParam().remove;
    steps(25);
    const EarlyRemoval& c = GetParam();
    EXPECT_EQ(gateLog->enters, c.gateEnters);
    EXPECT_EQ(gateLog->exits, c.gateExits);
    // The ball's turn comes after the gate's hooks. In each row the pair has ended by then, so the
    // ball hears neither the enter nor an exit.
    EXPECT_EQ(ballLog->enters, c.ballEnters);
    EXPECT_EQ(ballLog->exits, c.ballExits);
    steps(25);  // far past: nothing more to hear
    EXPECT_EQ(gateLog->exits, c.gateExits);
    EXPECT_EQ(ballLog->exits, c.ballExits);
}

// Where the trigger itself goes away, its own recorder gets no exit. Where the visitor is switched
// off, the gate is still there and has heard the enter, so it must hear the exit too.
INSTANTIATE_TEST_SUITE_P(
    Ways, RemovedBeforeTheOtherSideIsToldTest,
    ::testing::Values(EarlyRemoval{"PickupGoesAway",
                                   [](OnEnter& g, Collider&) { g.gameObject().SetActive(false); },
                                   {"Ball"},
                                   {},
                                   {},
                                   {}},
                      EarlyRemoval{"TriggerSwitchedOff",
                                   [](OnEnter& g, Collider&) {
                                       g.GetComponent<Collider>()->set_enabled(false);
                                   },
                                   {"Ball"},
                                   {},
                                   {},
                                   {}},
                      EarlyRemoval{"VisitorSwitchedOff",
                                   [](OnEnter&, Collider& other) { other.set_enabled(false); },
                                   {"Ball"},
                                   {"Ball"},
                                   {},
                                   {}}),
    [](const ::testing::TestParamInfo<EarlyRemoval>& p) { return std::string(p.param.name); });

TEST_F(ContactsTest, AVisitorRemovedBeforeItsTurnIsNeverHeardOf) {
    // Two balls reach the gate in the same step; the first one told of removes the other.
    ShootThroughGate();
    // One metre above the first ball and still within the gate's half height of 1.5. Same x and
    // same speed, so both reach it in the same step.
    GameObject& twin = Ball("Twin", Vector3(0.0f, 1.0f, 0.0f), 0.25f);
    auto& twinLog = twin.AddComponent<ContactRecorder>();
    auto& twinBody = Dynamic(twin);
    twinBody.set_useGravity(false);
    twinBody.set_velocity(Vector3(10.0f, 0.0f, 0.0f));
    std::vector<Collider*> balls{ball->GetComponent<Collider>(), twin.GetComponent<Collider>()};
    // Holds the list by reference, which works because the list lives until the end of the test.
    gate->AddComponent<OnEnter>().action = [&balls](OnEnter&, Collider& entering) {
        for (Collider* b : balls)
            if (b != &entering) b->set_enabled(false);
    };
    steps(25);
    // The enter of the second ball was already due when the first hook switched it off, so it has
    // to be checked again just before it is told.
    ASSERT_EQ(gateLog->enters.size(), 1u);
    EXPECT_THAT(gateLog->exits, IsEmpty()) << "the removed one was never in";
    // Which of the two is told of first is not fixed, so the checks go by what was actually heard.
    const bool ballFirst = gateLog->enters[0] == "Ball";
    ContactRecorder& kept = ballFirst ? *ballLog : twinLog;
    ContactRecorder& removed = ballFirst ? twinLog : *ballLog;
    EXPECT_THAT(kept.enters, ElementsAre("Gate"));
    EXPECT_THAT(removed.enters, IsEmpty());
    EXPECT_THAT(removed.exits, IsEmpty());
}

// Writes the exits its object hears into a list that outlives the object.
class ExitWitness : public Component {
public:
    // Used without a null check, so it has to be set as soon as the component is added. The list
    // belongs to the test and must live longer than the component.
    std::vector<std::string>* heard = nullptr;
    void OnTriggerExit(Collider& other) override {
        heard->push_back(gameObject().name() + " left " + other.name());
    }
};

// A scene unloads or the world ends with a ball resting inside a trigger: sides going away with
// it hear no exit, whichever of the two goes first; a side that stays hears it.
TEST_F(ContactsTest, NoExitIsHeardBySidesThatGoAwayWithTheirScene) {
    struct Case {
        const char* name;
        bool triggerFirst;  // created first, so destroyed first
        bool ballSurvivesLoads;
        bool endWorld;
        // The only case with an exit is the one where the ball outlives the scene. When the world
        // ends, nobody is left to hear one, survivor or not.
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"trigger goes first", true, false, false, {}},
        {"ball goes first", false, false, false, {}},
        {"the ball stays for the next scene", true, true, false, {"Ball left Zone"}},
        {"world ends, trigger first", true, false, true, {}},
        {"world ends, ball first", false, false, true, {}},
        {"world ends with a survivor", true, true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> heard;
        LoadScene([&](World& w) {
            // A function, so that the zone can be made either before or after the ball. The order
            // of creation decides which of them goes first.
            const auto zone = [&] {
                GameObject& go = Trigger("Zone", Vector3(0.0f, 1.0f, 0.0f), Vector3(4.0f));
                go.AddComponent<ExitWitness>().heard = &heard;
            };
            if (c.triggerFirst) zone();
            GameObject& ball = Ball("Ball", Vector3(0.0f, 1.0f, 0.0f));
            ball.AddComponent<ExitWitness>().heard = &heard;
            // Takes the ball out of the scene's fate: the next load destroys the zone around it
            // while it stays.
            if (c.ballSurvivesLoads) w.DontDestroyOnLoad(ball);
            if (!c.triggerFirst) zone();
        });
        // The ball has to be known as inside before the scene goes; without an enter no exit would
        // be due and the empty cases would prove nothing.
        steps(2);
        ASSERT_TRUE(heard.empty());
        if (c.endWorld)
            RestartWorld();
        else
            LoadScene([](World& w) { w.CreateGameObject("Next"); }, "Next");
        EXPECT_EQ(heard, c.expected);
        if (!c.endWorld && c.ballSurvivesLoads) {
            steps(2);
            EXPECT_EQ(heard, c.expected) << "told once";
            // The survivor is removed before the next case, which makes its own ball. Its witness
            // also points at heard, which ends with this round of the loop.
            Destroy(GameObject::Find("Ball"));
            step();
        }
    }
}

TEST_F(ContactsTest, ObjectsDestroyedFromTheirHooksLeaveCleanly) {
    auto& floorLog = Floor().AddComponent<ContactRecorder>();
    for (int i = 0; i < 5; ++i) {
        // A metre apart with a radius of 0.1, so the shots meet the floor and not each other.
        GameObject& shot = Ball("Shot" + std::to_string(i), Vector3(float(i), 1.0f, 0.0f), 0.1f);
        shot.AddComponent<SelfDestruct>();
        Dynamic(shot);
    }
    steps(50);
    // Each shot destroys itself in its hook, yet the floor still hears all five.
    EXPECT_EQ(floorLog.collisions.size(), 5u);
    EXPECT_EQ(physics().rigidbodyCount(), 0);
    // Only the floor's collider is left.
    EXPECT_EQ(physics().colliderCount(), 1);
}

// A trigger's answer is kept while neither side moves, and asked again after any move: a ball
// nudged towards a box's corner, where their bounding boxes overlap long before the shapes touch,
// is heard entering once it touches and leaving once it is back, however it is moved.
TEST_F(ContactsTest, TriggerNudgedIntoAndOutOfACornerIsHeardEachTime) {
    struct Case {
        const char* name;
        bool kinematicBody;  // a kinematic body carries the trigger, else it stands alone
        // True only together with kinematicBody, as MovePosition needs a body and rb stays null
        // without one.
        bool movePosition;   // moved by the body's MovePosition, else by its transform
    };
    const Case cases[] = {
        {"static trigger moved by its transform", false, false},
        {"kinematic trigger moved by its transform", true, false},
        {"kinematic trigger moved by MovePosition", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty scene for each case, so the box and ball of the one before cannot be counted.
        LoadScene([](World&) {});
        GameObject& box = Box("Box", Vector3(0.0f), Vector3(2.0f));
        GameObject& ball = Ball("Probe", Vector3(3.0f, 0.0f, 3.0f), 1.0f);
        ball.GetComponent<SphereCollider>()->set_isTrigger(true);
        Rigidbody* rb = nullptr;
        if (c.kinematicBody) {
            rb = &ball.AddComponent<Rigidbody>();
            rb->set_isKinematic(true);
        }
        auto& log = ball.AddComponent<ContactRecorder>();
        const auto moveTo = [&](const Vector3& p) {
            if (c.movePosition)
                rb->MovePosition(p);
            else
                ball.transform().set_position(p);
            // One step per move, so the overlap is looked at again at each position and none is
            // skipped.
            steps(1);
        };
        // Diagonally towards the corner (1, 0, 1): the shapes touch once the centre is within
        // the radius of it, at 1 + 1/sqrt(2) = 1.71 on each axis; the boxes overlap from 2.
        for (float at = 1.95f; at >= 1.5f; at -= 0.05f) {
            moveTo(Vector3(at, 0.0f, at));
            // An answer of "not touching" may be kept while nothing moves, but it must be dropped
            // at the next nudge. These steps give it time to be kept.
            steps(3);  // standing still between moves
            // The answer changes between 1.75, still apart, and 1.70, just touching. The bounding
            // boxes have overlapped since the first position.
            const bool touching = at < 1.0f + 1.0f / std::sqrt(2.0f);
            // The list is never cleared, so further moves inside the box must leave it at one
            // entry.
            EXPECT_EQ(log.enters.size(), touching ? 1u : 0u) << "at " << at;
        }
        // Rounding may end this loop a step early, but 1.90 is already well outside the 1.71 where
        // the shapes part.
        for (float at = 1.5f; at <= 1.95f; at += 0.05f) moveTo(Vector3(at, 0.0f, at));
        steps(3);
        EXPECT_THAT(log.enters, ElementsAre("Box"));
        EXPECT_THAT(log.exits, ElementsAre("Box"));
        (void)box;
    }
}

// Triggers of plain shapes touch where the shapes meet, turned as they stand (edges of boxes a
// little rounded by their margin): each case is just touching, then just apart.
TEST_F(ContactsTest, TriggerShapesTouchWhereTheyMeet) {
    enum class Shape { Sphere, Capsule, Box };
    struct Part {
        Shape shape;
        Vector3 at;
        float size;  // sphere and capsule radius, box side
        // The default leaves the shape as it stands, so rows need a turn only where the angle
        // matters.
        Quaternion turn = QuaternionIdentity();
        float length = 0.0f;  // capsule, end to end
    };
    struct Case {
        const char* name;
        Part trigger, other;
        Vector3 apart;  // moved by this, they no longer touch
    };
    const Quaternion lying = Euler(Vector3(0.0f, 0.0f, 90.0f));   // a capsule's axis along x
    // The corner is a sharp core shrunk by the margin of 0.04, with the margin put back as a
    // rounding. That gives 1.414 * 0.96 + 0.04 = 1.398 where a sharp edge would reach 1.414, and
    // the difference is larger than the 0.005 the case allows.
    const float edge = std::sqrt(2.0f) * (1.0f - 0.04f) + 0.04f;  // turned box, to its edge
    // Each trigger starts 0.005 inside the touching distance and is then moved 0.035 away, which
    // leaves a gap of 0.03. For the sphere at the box's face that distance is 1 + 1 = 2, so it
    // goes from 1.995 to 2.03. Testing bounding boxes alone would miss the turned and rounded
    // cases.
    const Case cases[] = {
        {"sphere at a box's face",
         {Shape::Sphere, {1.995f, 0, 0}, 1.0f},
         {Shape::Box, {}, 2.0f},
         {0.035f, 0, 0}},
        {"sphere at a turned box's edge",
         {Shape::Sphere, {1.0f + edge - 0.005f, 0, 0}, 1.0f},
         {Shape::Box, {}, 2.0f, Euler(Vector3(0.0f, 45.0f, 0.0f))},
         {0.035f, 0, 0}},
        {"spheres",
         {Shape::Sphere, {1.495f, 0, 0}, 1.0f},
         {Shape::Sphere, {}, 0.5f},
         {0.035f, 0, 0}},
        {"sphere over a lying capsule's middle",
         {Shape::Sphere, {0, 1.495f, 0}, 1.0f},
         {Shape::Capsule, {}, 0.5f, lying, 3.0f},
         {0, 0.035f, 0}},
        {"sphere beyond a lying capsule's end",
         {Shape::Sphere, {2.495f, 0, 0}, 1.0f},
         {Shape::Capsule, {}, 0.5f, lying, 3.0f},
         {0.035f, 0, 0}},
        {"capsule beside a box",
         {Shape::Capsule, {1.495f, 0, 0}, 0.5f, {}, 2.0f},
         {Shape::Box, {}, 2.0f},
         {0.035f, 0, 0}},
        {"capsule lying across a box, its ends off it",
         {Shape::Capsule, {0, 0.995f, 0}, 0.5f, Euler(Vector3(90.0f, 0.0f, 0.0f)), 5.0f},
         {Shape::Box, {}, 1.0f},
         {0, 0.035f, 0}},
    };
    // Both sides come from the same function and differ only in the trigger flag. Neither gets a
    // body, so the overlap is between two standing colliders.
    const auto build = [&](const char* name, const Part& part, bool trigger) -> GameObject& {
        GameObject& go = world().CreateGameObject(name);
        go.transform().SetPositionAndRotation(part.at, part.turn);
        Collider* c = nullptr;
        switch (part.shape) {
            case Shape::Sphere:
                c = &go.AddComponent<SphereCollider>();
                static_cast<SphereCollider*>(c)->set_radius(part.size);
                break;
            case Shape::Capsule: {
                auto& capsule = go.AddComponent<CapsuleCollider>();
                capsule.set_radius(part.size);
                // The full length with both round ends: 3 with a radius of 0.5 reaches 1.5 from
                // the middle, which is why the sphere beyond the end touches at 2.5.
                capsule.set_height(part.length);
                c = &capsule;
                break;
            }
            case Shape::Box:
                c = &go.AddComponent<BoxCollider>();
                static_cast<BoxCollider*>(c)->set_size(Vector3(part.size));
                break;
        }
        c->set_isTrigger(trigger);
        return go;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadScene([](World&) {});
        GameObject& trigger = build("Trigger", c.trigger, true);
        build("Other", c.other, false);
        auto& log = trigger.AddComponent<ContactRecorder>();
        steps(1);
        EXPECT_THAT(log.enters, ElementsAre("Other"));
        // Moved by its transform alone; a single step has to be enough to notice that the shapes
        // have parted.
        trigger.transform().set_position(c.trigger.at + c.apart);
        steps(1);
        EXPECT_THAT(log.exits, ElementsAre("Other"));
    }
}

}  // namespace
}  // namespace nba::testing
