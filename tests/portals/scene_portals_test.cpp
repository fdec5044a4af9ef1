// The world-swap doorway and the scene teleporter: crossings that swap the skies, the
// loading screen's fades, loading the destination by name, and a destination that is missing.
#include <gtest/gtest.h>

#include "platform/physics/sphere_collider.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "portal_fixture.h"
#include "portals/portal_teleport.h"
#include "portals/tarvo_camera.h"
#include "portals/tarvo_portal.h"

namespace nba::testing {
namespace {

using engine::Vector3;
using Velmora::Brackfield::PortalTeleport;

// A kinematic body tagged "Player" that the test moves by hand.
engine::Rigidbody& PlayerBody(engine::World& w, const Vector3& at, const char* tag = "Player") {
    engine::GameObject& go = w.CreateGameObject("Player");
    // The doorway and the teleporter react to this tag, which is why the negative tests change it
    // and leave the rest of the body alone.
    go.set_tag(tag);
    go.transform().set_position(at);
    auto& body = go.AddComponent<engine::Rigidbody>();
    // Kinematic, so neither gravity nor contacts move the body between the positions a test sets.
    body.set_isKinematic(true);
    go.AddComponent<engine::SphereCollider>().set_radius(0.3f);
    return body;
}

// The sky starts as day and the doorway shows dusk; a crossing exchanges the two. A test builds
// the scene, walks the body through a list of z positions and compares which material each
// renderer holds.
class DoorwayTest : public PortalFixture {
protected:
    // The fixture shares ownership of both materials, so they can be compared by identity after a
    // swap.
    std::shared_ptr<engine::Material> day = content::DaySky(), dusk = content::DuskSky();
    engine::MeshRenderer* sky = nullptr;
    engine::MeshRenderer* door = nullptr;
    engine::Rigidbody* body = nullptr;

    void BuildDoorway() {
        Build([&](engine::World& w) {
            engine::GameObject& dome =
                engine::CreatePrimitive(engine::PrimitiveType::Sphere, "Sky");
            sky = dome.GetComponent<engine::MeshRenderer>();
            sky->set_sharedMaterial(day);
            w.CreateGameObject("Camera").AddComponent<TarvoCamera>().skyboxRenderer = *sky;
            engine::GameObject& doorway =
                engine::CreatePrimitive(engine::PrimitiveType::Quad, "Doorway");
            doorway.transform().set_localScale({2, 4, 1});
            door = doorway.GetComponent<engine::MeshRenderer>();
            door->set_sharedMaterial(dusk);
            auto& volume = doorway.AddComponent<engine::BoxCollider>();
            volume.set_isTrigger(true);
            // Scaled by the quad's (2, 4, 1), the volume is 2 wide, 4 high and 2 deep, reaching
            // from z = -1 to 1. The stops at 0.5 and 0.2 lie inside it and those at 3 outside.
            volume.set_size({1, 1, 2});
            body = &PlayerBody(w, {0, 0, -3});
            auto& swap = doorway.AddComponent<TarvoPortal>();
            swap.player = *body;
            swap.portalMaterials = {dusk, day};
        });
    }
    // Each position gets its own frame, so the doorway sees every stop. Going from -0.5 to 0.5 is
    // therefore a crossing within one frame.
    void Walk(std::initializer_list<float> zs) {
        for (float z : zs) {
            body->transform().set_position({0, 0, z});
            step(kDt);
        }
    }
};

TEST_F(DoorwayTest, CrossingTheDoorwaySwapsTheSkiesAndCrossingBackRestoresThem) {
    struct Case {
        const char* what;
        std::vector<float> path;
        bool swapped;
    };
    // Only a change of side swaps, and z = 0 belongs to the far side. From -0.5 to 0 is one
    // crossing and staying at 0 adds none, while 0.5 to 0 and back never changes side. Two
    // crossings cancel out.
    const Case cases[] = {
        {"into the doorway and back out on the same side", {-3, -0.5f, -0.2f, -0.5f, -3}, false},
        {"straight through", {-3, -0.5f, 0.5f, 3}, true},
        {"through and straight back", {-3, -0.5f, 0.5f, -0.5f, -3}, false},
        {"onto the plane counts as the far side", {-3, -0.5f, 0.0f, 0.0f}, true},
        {"from the far side onto the plane: no crossing", {3, 0.5f, 0.0f, 3}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh scene resets both materials, so one case cannot hand its swap to the next.
        BuildDoorway();
        for (float z : c.path) Walk({z});
        EXPECT_EQ(sky->sharedMaterial(), c.swapped ? dusk : day);
        EXPECT_EQ(door->sharedMaterial(), c.swapped ? day : dusk);
    }
}

TEST_F(DoorwayTest, OnlyThePlayerIsWatched) {
    BuildDoorway();
    // The doorway still refers to this body as its player, so the tag is the only difference from
    // the straight walk that does swap.
    body->gameObject().set_tag("Untagged");
    Walk({-3, -0.5f, 0.5f, 3});
    EXPECT_EQ(sky->sharedMaterial(), day);
}

class TeleportTest : public PortalFixture {
protected:
    static constexpr float kFps60 = 1.0f / 60.0f;
    PortalTeleport* teleport = nullptr;
    engine::Rigidbody* body = nullptr;

    void BuildPad(const std::string& destination, float fade, bool keepAcrossLoads) {
        // Registered before the pad is built, so a load by this name succeeds while "Nowhere"
        // stays unknown.
        world().scenes().Register(7, "Elsewhere",
                                  [](engine::World& w) { w.CreateGameObject("Elsewhere Marker"); });
        Build([&](engine::World& w) {
            teleport = &content::CreateTeleporter({0, 0, 0}, destination, "天空之门");
            teleport->fadeDuration = fade;
            if (keepAcrossLoads) {
                // The teleporter and its screen are separate objects and both must outlive the
                // load. Otherwise the fade out could not finish and the test's pointers would
                // dangle.
                w.DontDestroyOnLoad(teleport->gameObject());
                w.DontDestroyOnLoad(*teleport->loadingScreen);
            }
            body = &PlayerBody(w, {0, 0, -5});
        });
        // One frame with the player still off the pad lets everything start before the test looks
        // at it.
        step(kFps60);
    }
    float Opacity() const { return teleport->canvasGroup->alpha(); }
    bool ScreenShown() const { return teleport->loadingScreen->activeSelf(); }
    // Only moves the body; the pad notices it in a later step.
    void StepOnPad() { body->transform().set_position({0, 0, 0}); }
};

TEST_F(TeleportTest, TheLoadingScreenFadesInOverAboutSixtyOneFramesThenTheSceneLoads) {
    BuildPad("Elsewhere", 1.0f, true);
    EXPECT_EQ(Opacity(), 0.0f);
    StepOnPad();
    int frames = 0;
    while (!ScreenShown() && frames < 10) step(kFps60), ++frames;
    ASSERT_TRUE(ScreenShown());
    EXPECT_EQ(teleport->sceneText->text(), "天空之门");
    EXPECT_EQ(Opacity(), 0.0f);  // the first frame shows the start
    // Starts at 1 because the frame that first showed the screen has already run.
    int shown = 1;
    while (Opacity() < 1.0f && shown < 100) step(kFps60), ++shown;
    // One second at 60 frames is 60 increments after the frame at zero, so 61, with one frame
    // either way for rounding.
    EXPECT_GE(shown, 60);
    EXPECT_LE(shown, 62);
    // The load follows, then the fade out, then the teleporter goes.
    advance(0.2f, kFps60);
    EXPECT_EQ(world().scenes().GetActiveScene().name, "Elsewhere");
    EXPECT_NE(engine::GameObject::Find("Elsewhere Marker"), nullptr);
    // Longer than the one second fade, so the screen is clear again and the teleporter has
    // switched itself off.
    advance(1.2f, kFps60);
    EXPECT_EQ(Opacity(), 0.0f);
    EXPECT_FALSE(teleport->gameObject().activeSelf());
}

TEST_F(TeleportTest, WithNoFadeTheScreenJumpsAndAMissingSceneLeavesThePlayerWhereItIs) {
    // No load will succeed here, so nothing has to be kept across one.
    BuildPad("Nowhere", 0.0f, false);
    StepOnPad();
    step(4, kDt);
    // Nowhere to go: shown and taken away again.
    EXPECT_TRUE(logged(engine::LogType::Error, "no scene is named 'Nowhere'"));
    EXPECT_FALSE(ScreenShown());
    EXPECT_EQ(Opacity(), 0.0f);
    // The name that Build gave the test scene, so the failed load left it active.
    EXPECT_EQ(world().scenes().GetActiveScene().name, "Portal Test");
    ExpectNear(body->transform().position(), {0, 0, 0});
}

TEST_F(TeleportTest, OtherCollidersDoNotTeleport) {
    BuildPad("Elsewhere", 0.0f, false);
    body->gameObject().set_tag("Box");
    StepOnPad();
    // With no fade, half a second would be ample for a load to happen. The destination exists, so
    // a wrong trigger would show as a changed scene.
    advance(0.5f);
    EXPECT_EQ(world().scenes().GetActiveScene().name, "Portal Test");
    EXPECT_FALSE(ScreenShown());
}

}  // namespace
}  // namespace nba::testing
