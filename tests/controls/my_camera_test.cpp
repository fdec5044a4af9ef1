/*
 * Puts the camera into each of its views through `camearStat`, runs fixed steps of 0.02 s and
 * compares where it ends up with positions worked out by hand. The fixture builds the camera, the
 * target's body and the three view points, and the tests read the result through `at()`. One
 * further test swaps the sky material and needs no steps.
 */
#include <gtest/gtest.h>

#include "controls/my_camera.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/render_settings.h"
#include "platform/render/skybox.h"
#include "support/world_fixture.h"

namespace nba::testing {
namespace {

using engine::Vector3;

// A camera at the origin, a target 20 ahead and the three views; physics steps of 0.02 s.
class FollowCameraTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        LoadScene([this](engine::World& w) {
            camera_ = &w.CreateGameObject("Camera").AddComponent<MyCamera>();
            engine::GameObject& target = w.CreateGameObject("Target");
            target.transform().set_position(Vector3(0, 0, 20));
            body_ = &target.AddComponent<engine::Rigidbody>();
            // Without this the target would fall, and the heights expected of the chase would no
            // longer hold.
            body_->set_useGravity(false);
            camera_->target = target.transform();
            camera_->ShopCamePos = Point(w, "Shop", Vector3(10, 0, 0));
            camera_->StartCamePos = Point(w, "Start", Vector3(0, 10, 0));
            camera_->SkyCamePos = Point(w, "Sky", Vector3(0, 30, 25));
        });
    }
    static engine::Transform& Point(engine::World& w, const char* name, Vector3 at) {
        engine::Transform& t = w.CreateGameObject(name).transform();
        t.set_position(at);
        return t;
    }
    Vector3 at() const { return camera_->transform().position(); }
    MyCamera* camera_ = nullptr;
    engine::Rigidbody* body_ = nullptr;
};

// A tenth of what remains is covered each step: towards a goal 10 away the camera stands at 1,
// then at 1 + 0.9 = 1.9, hence the factors 0.1 and 0.19.
TEST_F(FollowCameraTest, ShopAndStartViewsCoverATenthOfTheWayEachStep) {
    for (const CamearStat state : {CamearStat::Shop, CamearStat::Start}) {
        // Both states start from the origin, as the factors are measured from there.
        camera_->transform().set_position(Vector3(0));
        camera_->camearStat = state;
        // Set on purpose, so that the check after the steps shows these views clear it.
        camera_->SkyLerp = true;
        const Vector3 goal = state == CamearStat::Shop ? Vector3(10, 0, 0) : Vector3(0, 10, 0);
        step(0.02f);
        EXPECT_NEAR(engine::Distance(at(), goal * 0.1f), 0.0f, 1e-4f);
        step(0.02f);
        EXPECT_NEAR(engine::Distance(at(), goal * 0.19f), 0.0f, 1e-4f);
        EXPECT_FALSE(camera_->SkyLerp);
    }
}

TEST_F(FollowCameraTest, TheChaseAimsAboveAndBehindAlongTheTargetsTravel) {
    camera_->camearStat = CamearStat::Game;
    // Eight seconds, enough for the gradual approach to settle. With the target at z 20, 10 behind
    // is z 10.
    for (int i = 0; i < 400; ++i) step(0.02f);
    // At rest: 5 above and 10 behind along the world's forward axis.
    EXPECT_NEAR(engine::Distance(at(), Vector3(0, 5, 10)), 0.0f, 0.05f);
    EXPECT_NEAR(engine::Distance(camera_->transform().forward(), Vector3(0, 0, 1)), 0.0f, 0.01f);
}

TEST_F(FollowCameraTest, TheChaseFollowsAMovingTargetFromBehind) {
    camera_->camearStat = CamearStat::Game;
    body_->set_velocity(Vector3(1, 0, 0));
    for (int i = 0; i < 300; ++i) step(0.02f);
    // The expected place is taken from where the body really got to. The half unit allowed in x
    // leaves room for the camera trailing a moving goal.
    const Vector3 p = body_->transform().position();
    // Behind means against the travel (x), and the camera faces along it.
    EXPECT_NEAR(at().x, p.x - 10.0f, 0.5f);
    EXPECT_NEAR(at().y, 5.0f, 0.1f);
    EXPECT_GT(camera_->transform().forward().x, 0.9f);
}

TEST_F(FollowCameraTest, TheSkyViewKeepsCirclingOnceReached) {
    camera_->camearStat = CamearStat::Sky;
    camera_->transform().set_position(Vector3(0, 30, 0));
    int steps = 0;
    // The cap ends the loop if the view is never reached, and the assertion after it then fails
    // instead of the test hanging.
    while (!camera_->SkyLerp && steps < 1000) {
        step(0.02f);
        ++steps;
    }
    ASSERT_TRUE(camera_->SkyLerp);
    // Horizontal distance to the target, with height left out. It is measured on arrival because
    // the camera may start circling before it stands exactly on the sky point.
    const float radius = engine::Distance(Vector3(at().x, 0, at().z), Vector3(0, 0, 20));
    for (int i = 0; i < 2000; ++i) step(0.02f);
    EXPECT_TRUE(camera_->SkyLerp) << "no return to gliding once circling";
    // Having left the sky point while keeping the radius is what tells circling from standing
    // still or drifting off.
    EXPECT_GT(engine::Distance(at(), Vector3(0, 30, 25)), 1.0f);
    EXPECT_NEAR(engine::Distance(Vector3(at().x, 0, at().z), Vector3(0, 0, 20)), radius, 0.01f);
}

TEST_F(FollowCameraTest, SetSkyBoxReplacesTheSkyMaterial) {
    engine::Skybox& sky = camera_->gameObject().AddComponent<engine::Skybox>();
    camera_->Currskybox = sky;
    auto material = engine::RenderSettings::CreateSkyMaterial();
    camera_->SetSkyBox(material);
    EXPECT_EQ(sky.material(), material);
}

}  // namespace
}  // namespace nba::testing
