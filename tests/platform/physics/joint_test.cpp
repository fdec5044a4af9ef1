// Joints: bodies held at their anchors while they fall and swing, the limits of hinges and
// cones, joined bodies kept from colliding, and constraints that follow their bodies in and out
// of the simulation.
#include <gtest/gtest.h>

#include <functional>

#include "physics_fixture.h"
#include "platform/physics/cone_joint.h"
#include "platform/physics/hinge_joint.h"

namespace nba::testing {
namespace {

using namespace engine;

class JointTest : public PhysicsFixture {
public:
    // How far apart the two sides of a joint are.
    static float Gap(const Joint& j) { return Distance(j.worldAnchor(), j.connectedWorldAnchor()); }

    // A bar 2 long along +x whose left end sits at the origin, jointed to the world there.
    template <class J>
    J& Bar(const char* name) {
        GameObject& bar = Box(name, Vector3(1.0f, 0.0f, 0.0f), Vector3(2.0f, 0.2f, 0.2f));
        Dynamic(bar);
        J& joint = bar.AddComponent<J>();
        joint.set_anchor(Vector3(-1.0f, 0.0f, 0.0f));
        return joint;
    }
    // How far below the horizontal the bar hangs, in degrees.
    static float Droop(const GameObject& bar) {
        const Vector3 along = bar.transform().right();
        return -std::asin(std::clamp(along.y, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
};

TEST_F(JointTest, BodiesHeldByTheWorldSwingAroundTheAnchorAndDoNotFall) {
    struct Case {
        const char* name;
        std::function<Joint&(GameObject&)> add;
    };
    const Case cases[] = {
        {"cone",
         [](GameObject& go) -> Joint& {
             ConeJoint& c = go.AddComponent<ConeJoint>();
             c.SetLimits(90.0f, 45.0f);
             return c;
         }},
        {"hinge",
         [](GameObject& go) -> Joint& {
             HingeJoint& h = go.AddComponent<HingeJoint>();
             h.set_axis(Vector3(0.0f, 0.0f, 1.0f));
             return h;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& ball = Ball(c.name, Vector3(0.0f, 5.0f, 0.0f), 0.2f);
        Rigidbody& body = Dynamic(ball);
        Joint& joint = c.add(ball);
        joint.set_anchor(Vector3(0.0f, 1.0f, 0.0f));  // hangs 1 below (0, 6, 0)
        body.set_velocity(Vector3(3.0f, 0.0f, 0.0f));
        float lowest = 10.0f, farthest = 0.0f;
        for (int i = 0; i < 150; ++i) {
            steps(1);
            lowest = std::min(lowest, ball.transform().position().y);
            farthest = std::max(farthest, Gap(joint));
        }
        EXPECT_TRUE(joint.joined());
        EXPECT_GT(lowest, 4.9f) << "a free ball would have fallen 11 m";
        EXPECT_LT(farthest, 0.05f);
        EXPECT_NEAR(Distance(ball.transform().position(), Vector3(0.0f, 6.0f, 0.0f)), 1.0f, 0.05f);
        Destroy(&ball);
        step(0.0f);
    }
}

TEST_F(JointTest, AChainFallsUnderGravityAndStaysJoined) {
    Floor();
    std::vector<Rigidbody*> links;
    std::vector<ConeJoint*> joints;
    for (int i = 0; i < 4; ++i) {
        GameObject& link =
            Box("Link", Vector3(float(i) * 0.7f, 4.0f, 0.0f), Vector3(0.6f, 0.2f, 0.2f));
        links.push_back(&Dynamic(link));
        if (i > 0) {
            ConeJoint& j = link.AddComponent<ConeJoint>();
            j.set_connectedBody(links[size_t(i) - 1]);
            j.set_anchor(Vector3(-0.35f, 0.0f, 0.0f));
            j.SetLimits(60.0f, 20.0f);
            joints.push_back(&j);
        }
    }
    links[1]->set_angularVelocity(Vector3(0.0f, 0.0f, 4.0f));  // tumbles on the way down
    float widest = 0.0f;
    for (int i = 0; i < 200; ++i) {
        steps(1);
        for (const ConeJoint* j : joints) widest = std::max(widest, Gap(*j));
    }
    for (const Rigidbody* link : links) EXPECT_LT(link->transform().position().y, 0.5f);
    EXPECT_LT(widest, 0.05f) << "joined parts pulled apart";
    EXPECT_EQ(physics().liveConstraintCount(), 3);
}

TEST_F(JointTest, JoinedBodiesCollideOnlyWhenAsked) {
    for (bool enable : {false, true}) {
        SCOPED_TRACE(enable ? "collision enabled" : "collision disabled");
        // Two boxes that overlap at rest: together only if the joint lets them meet.
        GameObject& a = Box("A", Vector3(0.0f, 10.0f, 0.0f));
        GameObject& b = Box("B", Vector3(0.8f, 10.0f, 0.0f));
        Dynamic(a).set_useGravity(false);
        Dynamic(b).set_useGravity(false);
        auto& recorder = a.AddComponent<ContactRecorder>();
        ConeJoint& j = b.AddComponent<ConeJoint>();
        j.set_connectedBody(a.GetComponent<Rigidbody>());
        j.set_enableCollision(enable);
        steps(5);
        EXPECT_EQ(recorder.collisions.size(), enable ? 1u : 0u);
        Destroy(&a);
        Destroy(&b);
        step(0.0f);
    }
}

TEST_F(JointTest, LimitsHoldAHorizontalBarUp) {
    struct Case {
        const char* name;
        std::function<Joint&(JointTest&)> make;
        float droop;  // degrees below the horizontal where it settles
    };
    const Case cases[] = {
        {"free hinge",
         [](JointTest& t) -> Joint& {
             auto& h = t.Bar<HingeJoint>("Free");
             h.set_axis(Vector3(0.0f, 0.0f, 1.0f));
             return h;
         },
         90.0f},
        // Angles turn the own body about the axis: drooping turns it back about +z.
        {"hinge from -30 to 80",
         [](JointTest& t) -> Joint& {
             auto& h = t.Bar<HingeJoint>("Hinge");
             h.set_axis(Vector3(0.0f, 0.0f, 1.0f));
             h.SetLimits(-30.0f, 80.0f);
             return h;
         },
         30.0f},
        {"hinge from -60 to 10",
         [](JointTest& t) -> Joint& {
             auto& h = t.Bar<HingeJoint>("Hinge");
             h.set_axis(Vector3(0.0f, 0.0f, 1.0f));
             h.SetLimits(-60.0f, 10.0f);
             return h;
         },
         60.0f},
        {"cone within 20",
         [](JointTest& t) -> Joint& {
             auto& c = t.Bar<ConeJoint>("Cone");
             c.SetLimits(20.0f, 10.0f);
             return c;
         },
         20.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Joint& joint = c.make(*this);
        Rigidbody& body = *joint.GetComponent<Rigidbody>();
        body.set_drag(1.0f);
        body.set_angularDrag(1.0f);
        steps(500);
        EXPECT_NEAR(Droop(joint.gameObject()), c.droop, 4.0f);
        EXPECT_LT(Gap(joint), 0.05f);
        Destroy(&joint.gameObject());
        step(0.0f);
    }
}

TEST_F(JointTest, ConstraintsFollowTheirBodiesInAndOutOfTheSimulation) {
    GameObject& top = Ball("Top", Vector3(0.0f, 5.0f, 0.0f), 0.2f);
    Dynamic(top);
    ConeJoint& hold = top.AddComponent<ConeJoint>();  // to the world, where it stands
    GameObject& bottom = Ball("Bottom", Vector3(0.0f, 4.0f, 0.0f), 0.2f);
    Dynamic(bottom);
    ConeJoint& link = bottom.AddComponent<ConeJoint>();
    link.set_connectedBody(top.GetComponent<Rigidbody>());
    link.set_anchor(Vector3(0.0f, 1.0f, 0.0f));
    steps(10);
    ASSERT_EQ(physics().liveConstraintCount(), 2);

    // Rebuilt (a collider joins, the body turns kinematic and back): joined again at the next
    // step, at the same rest pose.
    bottom.AddComponent<BoxCollider>().set_size(Vector3(0.1f));
    bottom.GetComponent<Rigidbody>()->set_isKinematic(true);
    bottom.GetComponent<Rigidbody>()->set_isKinematic(false);
    EXPECT_FALSE(link.joined());
    steps(50);
    EXPECT_TRUE(link.joined());
    EXPECT_LT(Gap(link), 0.05f);
    EXPECT_NEAR(Distance(top.transform().position(), bottom.transform().position()), 1.0f, 0.05f);

    // Switched off and on: out of the simulation, then back.
    link.set_enabled(false);
    EXPECT_EQ(physics().liveConstraintCount(), 1);
    link.set_enabled(true);
    steps(1);
    EXPECT_EQ(physics().liveConstraintCount(), 2);

    // The held body goes: its constraint goes first, and what it held falls free.
    const float before = bottom.transform().position().y;
    DestroyImmediate(&top);
    EXPECT_EQ(physics().liveConstraintCount(), 0);
    EXPECT_FALSE(link.joined());
    steps(50);
    EXPECT_LT(bottom.transform().position().y, before - 3.0f);
    EXPECT_EQ(physics().jointCount(), 1) << "still enabled, holding nothing";
    (void)hold;
}

TEST_F(JointTest, BadSettingsAreLoggedAndRefused) {
    GameObject& go = Ball("Ball", Vector3(0.0f, 5.0f, 0.0f));
    HingeJoint& hinge = go.AddComponent<HingeJoint>();
    hinge.set_axis(Vector3(0.0f));
    EXPECT_TRUE(logged(LogType::Error, "axis must be a finite direction"));
    EXPECT_EQ(hinge.axis(), Vector3(1.0f, 0.0f, 0.0f));
    hinge.SetLimits(40.0f, -40.0f);
    EXPECT_TRUE(logged(LogType::Error, "must be in order"));
    EXPECT_FALSE(hinge.useLimits());
    ConeJoint& cone = go.AddComponent<ConeJoint>();
    cone.SetLimits(200.0f, 10.0f);
    EXPECT_TRUE(logged(LogType::Error, "must each lie in 0 to 180"));
    EXPECT_EQ(cone.swingLimit(), 45.0f);
    steps(1);
    EXPECT_TRUE(logged(LogType::Error, "MakeJoint on 'Ball': no Rigidbody on its object"));
    EXPECT_EQ(physics().liveConstraintCount(), 0);
    EXPECT_LT(go.transform().position().y, 5.0f + 1e-4f) << "static, and nothing broke";
}

}  // namespace
}  // namespace nba::testing
