// The physics gun's aids on a real gun: the beam that follows a grab, the axis arrows of the
// user-rotation mode, the snapping slider and the snapping label, and each without a gun.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physics_gun/angle_slider.h"
#include "physics_gun/axis_arrows.h"
#include "physics_gun/gui_controller.h"
#include "physics_gun/gun_line_renderer.h"
#include "physics_gun_fixture.h"
#include "platform/core/engine.h"
#include "platform/render/line_renderer.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace nba::testing {
namespace {

using namespace engine;
using Velmora::Brackfield::AngleSlider;
using Velmora::Brackfield::AxisArrows;
using Velmora::Brackfield::GUIController;
using Velmora::Brackfield::GunLineRenderer;

// The quadratic Bezier curve in its Bernstein form.
Vector3 Bezier(const Vector3& a, const Vector3& m, const Vector3& c, float t) {
    // The three weights add up to 1 for every t, so t = 0 gives a and t = 1 gives c, while m pulls
    // the curve without lying on it unless the three points are in line.
    return a * ((1.0f - t) * (1.0f - t)) + m * (2.0f * t * (1.0f - t)) + c * (t * t);
}

// One beam shape: it starts at a, heads towards b and ends at c. The name in `what` goes into the
// failure trace.
struct ArcCase {
    const char* what;
    Vector3 a, b, c;
};

// The arc is computed from its three arguments alone, so the plain world is enough and no gun or
// player is built.
class GunBeamArcTest : public WorldFixture {
protected:
    GunLineRenderer& Beam() {
        auto& beam = world().CreateGameObject("Beam").AddComponent<GunLineRenderer>();
        // These tests run no frame before using the beam, so the list is sized by hand. Twelve
        // matches the line's position count checked further down, and the expectations read
        // indices 0 to 11.
        beam._inputPoints.resize(12);
        return beam;
    }
};

TEST_F(GunBeamArcTest, CurvesThroughSixtyPercentOfTheWayToTheHoldPointAndEndsOnTheCaughtSpot) {
    const ArcCase cases[] = {
        {"a straight beam", Vector3(0, 0, 0), Vector3(10, 0, 0), Vector3(10, 0, 0)},
        {"a beam bent to the side", Vector3(0, 1, 0), Vector3(0, 1, 10), Vector3(2, 0, 10)},
    };
    for (const ArcCase& c : cases) {
        SCOPED_TRACE(c.what);
        GunLineRenderer& beam = Beam();
        beam.UpdateArcPoints(c.a, c.b, c.c);
        // The control point lies on the way from a to b, not at b. For the bent beam, a = (0, 1,
        // 0) and b = (0, 1, 10) give (0, 1, 6).
        const Vector3 control = c.a + 0.6f * (c.b - c.a);
        EXPECT_EQ(beam._inputPoints.front(), c.a);
        EXPECT_EQ(beam._inputPoints.back(), c.c);
        // The curve stops short of t = 1: its last sample before c is at 10 / 12.
        for (int i = 0; i < 11; ++i)
            EXPECT_LT(
                Distance(beam._inputPoints[size_t(i)], Bezier(c.a, control, c.c, float(i) / 12.0f)),
                1e-4f)
                << "point " << i;
    }
    // A fresh straight beam pins the uneven last stretch with plain numbers. The control point is
    // at x = 6, so point 10 at t = 10/12 is 2 · t · (1 - t) · 6 + t² · 10 = 1.67 + 6.94, about
    // 8.61, and point 11 then jumps to 10.
    GunLineRenderer& beam = Beam();
    beam.UpdateArcPoints(Vector3(0.0f), Vector3(10, 0, 0), Vector3(10, 0, 0));
    EXPECT_NEAR(beam._inputPoints[10].x,
                12.0f * (10.0f / 12.0f) * (2.0f / 12.0f) + 10.0f * (100.0f / 144.0f), 1e-4f);
}

class GunAidsTest : public PhysicsGunTest {
protected:
    // Arrows hang under the shared aids object, so a local position of zero means the arrow is
    // back at that object's origin.
    GameObject& Arrow(const char* name) {
        GameObject& go = world().CreateGameObject(name, &aids().transform());
        return go;
    }
    GameObject& aids() {
        // Created on first use, so tests without arrows get no such object. The test framework
        // builds a new fixture for each test, so the pointer starts out null each time.
        if (!aids_) aids_ = &world().CreateGameObject("Gun Aids");
        return *aids_;
    }
    // A slider from 0 to 180 degrees at `value`, with its number in a child text.
    Slider& AngleSliderAt(float value) {
        GameObject& go = world().CreateGameObject("Angle Slider");
        EnsureRectTransform(go);
        Slider& slider = go.AddComponent<Slider>();
        // The maximum is raised before the value is set, so that a value such as 45 already lies
        // inside the range.
        slider.set_maxValue(180.0f);
        slider.set_value(value);
        GameObject& label = world().CreateGameObject("Value", &go.transform());
        // A placeholder that no angle produces: any number read later must have been written by
        // the AngleSlider.
        label.AddComponent<Text>().set_text("?");
        // Added last, when the slider has its value and the child text exists for it to find.
        go.AddComponent<AngleSlider>();
        return slider;
    }

private:
    GameObject* aids_ = nullptr;
};

TEST_F(GunAidsTest, TheBeamRunsFromGrabToReleaseOverTheGunsThreePointsAndScrolls) {
    GameObject& beamObject = world().CreateGameObject("Beam");
    auto& beam = beamObject.AddComponent<GunLineRenderer>();
    step();
    LineRenderer* line = beamObject.GetComponent<LineRenderer>();
    ASSERT_NE(line, nullptr) << "the beam brings its own line";
    EXPECT_FALSE(line->enabled());
    EXPECT_EQ(line->positionCount(), 12);

    GameObject& crate = Crate(Vector3(0.0f, 0.0f, 12.0f));
    // The second round shows that a release leaves the beam fit for another grab. Both rounds
    // share one line and one material, so nothing may depend on a fresh beam.
    for (int grab = 0; grab < 2; ++grab) {
        SCOPED_TRACE(grab == 0 ? "first grab" : "grab after a release");
        gun->OtherFire();
        ASSERT_EQ(gun->CurrentGrabbedTransform(), &crate.transform());
        EXPECT_TRUE(line->enabled());
        EXPECT_EQ(beam._objectToHightlight.get(), &crate);
        // The scroll is compared with the offset at the start of this grab, because the second
        // round need not begin at zero.
        const Vector2 offsetBefore = line->material()->GetTextureOffset(beam.MainTex);
        // Turning the player swings the hold point away from the crate, which needs several steps
        // to follow. That lag keeps the middle and end points apart below.
        player->transform().set_rotation(Euler(0.0f, 15.0f, 0.0f));
        constexpr int kFrames = 10;
        physicsSteps(kFrames);
        EXPECT_EQ(line->GetPosition(0), gun->StartPoint);
        EXPECT_EQ(line->GetPosition(11), gun->EndPoint);
        EXPECT_NE(gun->MidPoint, gun->EndPoint) << "a bent beam while the crate catches up";
        const Vector2 offset = line->material()->GetTextureOffset(beam.MainTex);
        // The offset falls by one step length per physics step: with a step of 0.02 s, ten steps
        // would give -0.2.
        EXPECT_NEAR(offset.x - offsetBefore.x, -kFrames * Time::fixedDeltaTime(), 1e-4f)
            << "one texture length per second along the beam";
        EXPECT_EQ(offset.y, offsetBefore.y);

        gun->OtherFireOver();
        EXPECT_FALSE(line->enabled());
        EXPECT_EQ(beam._objectToHightlight.get(), nullptr);
        // Release also collapses the points to the origin, so the next grab cannot show the old
        // curve.
        for (const Vector3& p : line->positions()) EXPECT_EQ(p, Vector3(0.0f));
        // Back in the sights for the next grab: a released body flies on.
        player->transform().set_rotation(QuaternionIdentity());
        crate.GetComponent<Rigidbody>()->set_velocity(Vector3(0.0f));
        crate.transform().set_position(Vector3(0.0f, 0.0f, 12.0f));
        physicsSteps(1);
    }
}

TEST_F(GunAidsTest, TheBeamsPointsAreTheMuzzleTheHoldPointOnTheViewRayAndTheCaughtSpot) {
    // Off centre on purpose: the view ray runs along z and meets the crate at (0, 0, 11.5), which
    // is (-0.3, -0.2, -0.5) from its centre. A gun that held the crate by its centre would fail
    // here.
    GameObject& crate = Crate(Vector3(0.3f, 0.2f, 12.0f));
    gun->OtherFire();
    ASSERT_EQ(gun->CurrentGrabbedTransform(), &crate.transform());
    // The ray met the crate's near face 11.5 m out, off its centre.
    const Vector3 caughtLocal = Vector3(-0.3f, -0.2f, -0.5f);
    // All three directions belong to the same grab, so the hold distance of 11.5 has to survive
    // each turn.
    for (float yaw : {0.0f, 40.0f, -70.0f}) {
        SCOPED_TRACE(yaw);
        player->transform().set_rotation(Euler(0.0f, yaw, 0.0f));
        physicsSteps(3);
        // One hold step on its own, so the points are read where the step left the crate.
        gun->FixedUpdate();
        const Transform& eye = camera->transform();
        EXPECT_EQ(gun->StartPoint, gun->transform().position());
        EXPECT_LT(Distance(gun->MidPoint, eye.position() + eye.forward() * 11.5f), 1e-3f);
        // The end point is fixed in the crate's own space, so it moves and turns with the body,
        // whereas the middle point depends on the view alone.
        EXPECT_LT(Distance(gun->EndPoint, crate.transform().TransformPoint(caughtLocal)), 1e-3f);
    }
}

TEST_F(GunAidsTest, ArrowsShowTheRotationAxesOnTheHeldObjectOnlyWhileUserRotationIsOn) {
    GameObject& x = Arrow("X");
    GameObject& y = Arrow("Y");
    GameObject& z = Arrow("Z");
    auto& arrows = aids().AddComponent<AxisArrows>();
    arrows.XAxis = x;
    arrows.YAxis = y;
    arrows.ZAxis = z;
    // Moved off the origin first, so that the zero checked after the step proves a reset.
    x.transform().set_localPosition(Vector3(1.0f));
    step();
    EXPECT_FALSE(x.activeSelf());
    EXPECT_EQ(x.transform().localPosition(), Vector3(0.0f));

    GameObject& crate = Crate(Vector3(0.0f, 0.0f, 6.0f));
    gun->OtherFire();
    physicsSteps(2);
    EXPECT_FALSE(x.activeSelf()) << "holding alone shows no arrows";
    gun->set__userRotation(true);
    // With the player turned by 30 degrees, the player's right is no longer the world's x axis, so
    // arrows aligned to the world would be caught.
    player->transform().set_rotation(Euler(0.0f, 30.0f, 0.0f));
    physicsSteps(3);
    for (GameObject* arrow : {&x, &y, &z}) {
        EXPECT_TRUE(arrow->activeSelf());
        EXPECT_LT(Distance(arrow->transform().position(), crate.transform().position()), 1e-4f);
    }
    // Each arrow points along its own up direction, so it is up, not forward, that has to match
    // the gun's axis.
    EXPECT_LT(Distance(x.transform().up(), gun->CurrentRight()), 1e-4f);
    EXPECT_LT(Distance(y.transform().up(), gun->CurrentUp()), 1e-4f);
    EXPECT_LT(Distance(z.transform().up(), gun->CurrentForward()), 1e-4f);
    EXPECT_LT(Distance(x.transform().up(), player->transform().right()), 1e-4f)
        << "without snapping the axes are the player's";

    gun->set__userRotation(false);
    for (GameObject* arrow : {&x, &y, &z}) {
        EXPECT_FALSE(arrow->activeSelf());
        EXPECT_EQ(arrow->transform().localPosition(), Vector3(0.0f));
    }
    // Switched on again so that the release, and not the setter, is what hides the arrow this
    // time.
    gun->set__userRotation(true);
    EXPECT_TRUE(x.activeSelf());
    gun->OtherFireOver();
    EXPECT_FALSE(x.activeSelf()) << "a release ends user rotation";
}

TEST_F(GunAidsTest, TheSliderSetsTheSnappingStepAndTheGunSnapsByIt) {
    Slider& slider = AngleSliderAt(45.0f);
    step();
    Text& text = *slider.GetComponentInChildren<Text>();
    EXPECT_EQ(text.text(), "45");
    // Showing the number at start must not write it to the gun: the slider stands at 45 while the
    // gun still has 90.
    EXPECT_EQ(gun->SnapRotationDegrees, 90.0f) << "the gun keeps its step until the slider moves";

    // No frame runs between the change and the checks, so the slider's event has to update both
    // the gun and the text at once.
    slider.set_value(60.0f);
    EXPECT_EQ(gun->SnapRotationDegrees, 60.0f);
    EXPECT_EQ(text.text(), "60");
    slider.set_value(22.5f);
    EXPECT_EQ(text.text(), "22.5");
    // Back to 60, the step that the turn below is measured against.
    slider.set_value(60.0f);

    GameObject& crate = Crate(Vector3(0.0f, 0.0f, 6.0f));
    gun->OtherFire();
    physicsSteps(1);
    gun->set__userRotation(true);
    gun->set__snapRotation(true);
    gun->set__rotationAxis(true);
    gun->_rotationInput = Vector3(0.0f, 20.0f, 0.0f);
    // The input of 20 is enough to trigger a snap, and the steps give the crate time to settle. It
    // must end one step of 60 degrees round the x axis, not several.
    physicsSteps(150);
    EXPECT_LT(Angle(crate.transform().rotation(), AngleAxis(60.0f, Vector3(1, 0, 0))), 1.5f);
}

TEST_F(GunAidsTest, TheLabelShowsTheSnappingAxesWhileSnapping) {
    GameObject& labelObject = world().CreateGameObject("Rotation Label");
    Text& label = labelObject.AddComponent<Text>();
    auto& gui = world().CreateGameObject("GUI").AddComponent<GUIController>();
    gui._rotationText = label;
    step();
    EXPECT_FALSE(labelObject.activeSelf());

    gun->set__snapRotation(true);
    EXPECT_TRUE(labelObject.activeSelf());
    EXPECT_EQ(label.text(), GUIController::kPlayerAxisText);
    // Changing the axis mode while snapping has to rewrite the label immediately, as no frame
    // follows.
    gun->set__rotationAxis(true);
    EXPECT_EQ(label.text(), GUIController::kObjectAxisText);
    gun->set__snapRotation(false);
    EXPECT_FALSE(labelObject.activeSelf());
}

// The gun's slot is inactive until it is equipped; the aids find it all the same.
TEST_F(GunAidsTest, AidsFindAGunThatIsNotEquippedYet) {
    // Switched off before the slider exists, so a search limited to active objects would miss the
    // gun.
    gun->gameObject().SetActive(false);
    Slider& slider = AngleSliderAt(90.0f);
    step();
    // 30 differs from the 90 that the slider starts with, so the check below sees a real change
    // arrive at the inactive gun.
    slider.set_value(30.0f);
    EXPECT_EQ(gun->SnapRotationDegrees, 30.0f);
}

// Built on the plain world, which has none of the gun, player and camera that PhysicsGunTest
// supplies.
class GunAidsWithoutAGunTest : public WorldFixture {};

TEST_F(GunAidsWithoutAGunTest, EachAidStaysQuietAndTheBeamSaysWhatIsMissing) {
    GameObject& aids = world().CreateGameObject("Aids");
    EnsureRectTransform(aids);
    aids.AddComponent<GunLineRenderer>();
    GameObject& arrow = world().CreateGameObject("X", &aids.transform());
    aids.AddComponent<AxisArrows>().XAxis = arrow;
    Slider& slider = aids.AddComponent<Slider>();
    slider.set_maxValue(180.0f);
    slider.set_value(90.0f);
    aids.AddComponent<Text>();
    aids.AddComponent<AngleSlider>();
    GameObject& labelObject = world().CreateGameObject("Label", &aids.transform());
    aids.AddComponent<GUIController>()._rotationText = labelObject.AddComponent<Text>();
    step();
    EXPECT_TRUE(
        logged(LogType::Error, "GunLineRenderer is missng a PhysicsGunInteractionBehavior"));
    Text& text = *aids.GetComponent<Text>();
    EXPECT_EQ(text.text(), "90");
    slider.set_value(45.0f);
    EXPECT_EQ(text.text(), "90") << "no gun: the slider's number stays";
    EXPECT_TRUE(labelObject.activeSelf()) << "no gun: the label is left alone";
    EXPECT_FALSE(arrow.activeSelf());
    // Nothing is asserted afterwards: the aids simply have to get through more frames with no gun
    // to read from.
    step(3);
}

}  // namespace
}  // namespace nba::testing
