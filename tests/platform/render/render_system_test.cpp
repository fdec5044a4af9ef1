// The render system with the headless backend: visibility, camera and renderer hooks, the
// post-processing chain, on-demand renders and the render log.
#include <gtest/gtest.h>

#include <span>

#include "platform/render/render.h"
#include "support/world_fixture.h"

namespace {

using namespace engine;

// One row of a visibility table. The name labels both the box and the failure message, and visible
// is the answer expected from both visibility queries.
struct VisibilityCase {
    const char* name;
    Vector3 position;
    bool visible;
};

// The camera sits at the origin and looks along +z, so in the tests +x is to the right and a
// negative z is behind it. Visibility is worked out when a camera renders, so a test calls step()
// after a change and before it asks.
class Rendering : public nba::testing::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // The screen's shape sets how far the view reaches sideways, so the positions in the
        // visibility tables depend on this size. It is also the size expected of effect pictures
        // and default temporaries.
        Screen::SetSize(640, 360);
        GameObject& go = CreateGameObject("Main Camera");
        go.set_tag("MainCamera");
        camera = &go.AddComponent<Camera>();  // at the origin, looking along +z
    }
    RenderSystem& system() { return world().GetSubsystem<RenderSystem>(); }
    // The cube is one unit wide and centred on p, so it reaches 0.5 to each side. The returned
    // renderer belongs to its game object.
    MeshRenderer& BoxAt(const Vector3& p, const std::string& name = "Box") {
        GameObject& box = CreatePrimitive(PrimitiveType::Cube, name);
        box.transform().set_position(p);
        return *box.GetComponent<MeshRenderer>();
    }
    // Places a box per case, renders a frame and checks which ones the camera saw.
    void ExpectVisibility(std::span<const VisibilityCase> cases) {
        // The boxes are kept in the order of the cases, so one index serves both lists. All of
        // them are placed before the single frame is rendered.
        std::vector<MeshRenderer*> boxes;
        for (const auto& c : cases) boxes.push_back(&BoxAt(c.position, c.name));
        step();
        for (size_t i = 0; i < boxes.size(); ++i) {
            SCOPED_TRACE(cases[i].name);
            // The two queries can share one expected value only while the main camera is the sole
            // camera: IsVisibleFrom asks about one camera, isVisible about all of them.
            EXPECT_EQ(boxes[i]->IsVisibleFrom(*camera), cases[i].visible);
            EXPECT_EQ(boxes[i]->isVisible(), cases[i].visible);
        }
    }
    // Owned by its game object. A test that destroys the camera must not use this pointer
    // afterwards.
    Camera* camera = nullptr;
};

TEST_F(Rendering, VisibilityFollowsTheFrustum) {
    // A box counts as visible when any part of it is in view. The one at z = 0.1 spans -0.4 to
    // 0.6, so its centre lies before the near plane but its far side does not.
    const VisibilityCase cases[] = {
        {"ahead", {0, 0, 10}, true},
        {"at the edge", {6.5f, 0, 10}, true},  // half outside the right plane
        {"off to the side", {30, 0, 10}, false},
        {"behind", {0, 0, -10}, false},
        {"beyond the far plane", {0, 0, 2000}, false},
        {"between camera and near plane",
         {0, 0, 0.1f},
         true},  // the box reaches past the near plane
    };
    ExpectVisibility(cases);
}

TEST_F(Rendering, AScissorRectangleCullsWhatLiesWhollyOutsideIt) {
    const VisibilityCase cases[] = {
        {"in the right half", {4, 0, 10}, true},
        {"in the left half", {-4, 0, 10}, false},
        {"across the middle", {0, 0, 10}, true},
        {"right of the view", {30, 0, 10}, false},
    };
    // The rectangle is in fractions of the view, here its right half. It only narrows the frustum:
    // the box at x = 30 stays hidden although it lies to the right. The box at x = 0 spans -0.5 to
    // 0.5, so half of it remains.
    camera->set_scissorRect(Rect(0.5f, 0.0f, 0.5f, 1.0f));
    ExpectVisibility(cases);
    // Calling back() on an empty log would be undefined, so the test stops here if nothing was
    // logged.
    ASSERT_FALSE(system().log().empty());
    EXPECT_EQ(system().log().back().drawn, 2);
}

TEST_F(Rendering, VisibilityNeedsALayerTheCameraDrawsAndAnEnabledRenderer) {
    MeshRenderer& box = BoxAt({0, 0, 10});
    box.gameObject().set_layer(5);
    // The mask has one bit per layer. This one has every bit set except bit 5, the box's layer.
    camera->set_cullingMask(~(1 << 5));
    step();
    EXPECT_FALSE(box.isVisible());
    EXPECT_FALSE(box.IsVisibleFrom(*camera));
    camera->set_cullingMask(LayerMask::kEverything);
    step();
    EXPECT_TRUE(box.isVisible());
    // The mask lets every layer through by now, so only the disabled renderer can hide the box.
    box.set_enabled(false);
    step();
    EXPECT_FALSE(box.isVisible());
}

TEST_F(Rendering, IsVisibleMeansSeenByAnyCameraInTheLastFrame) {
    MeshRenderer& box = BoxAt({0, 0, -10});  // behind the main camera
    GameObject& other = CreateGameObject("Rear Camera");
    other.transform().set_rotation(Euler(0, 180, 0));
    auto& rear = other.AddComponent<Camera>();
    // Its own texture keeps the second camera from drawing over the main camera's picture on the
    // screen.
    rear.set_targetTexture(std::make_shared<RenderTexture>(64, 64));
    step();
    EXPECT_TRUE(box.isVisible());
    EXPECT_FALSE(box.IsVisibleFrom(*camera));
    // The flag does not stick: with no camera looking backwards, the next frame clears it.
    rear.set_enabled(false);
    step();
    EXPECT_FALSE(box.isVisible());
    // A disabled camera still renders on demand, and what it sees counts.
    rear.Render();
    EXPECT_TRUE(box.isVisible());
}

// Records the camera and renderer hooks in order.
struct HookLog : Component {
    // Must be set before the first render, because the hooks write through it without a check.
    std::vector<std::string>* out = nullptr;
    std::string tagName;
    void OnPreRender() override {
        // Camera::current() is set only while a camera renders, so it can be dereferenced here but
        // is null once the frame is over.
        out->push_back(tagName + ".OnPreRender:" + Camera::current()->name());
    }
    void OnPostRender() override { out->push_back(tagName + ".OnPostRender"); }
    void OnWillRenderObject() override {
        out->push_back(tagName + ".OnWillRenderObject:" + Camera::current()->name());
    }
};

TEST_F(Rendering, HooksRunAroundEachCameraRender) {
    std::vector<std::string> log;
    auto& camHooks = camera->gameObject().AddComponent<HookLog>();
    camHooks.out = &log;
    camHooks.tagName = "cam";
    MeshRenderer& seen = BoxAt({0, 0, 10}, "Seen");
    auto& seenHooks = seen.gameObject().AddComponent<HookLog>();
    seenHooks.out = &log;
    seenHooks.tagName = "seen";
    MeshRenderer& hidden = BoxAt({0, 0, -10}, "Hidden");
    auto& hiddenHooks = hidden.gameObject().AddComponent<HookLog>();
    hiddenHooks.out = &log;
    hiddenHooks.tagName = "hidden";
    step();
    // The object's hook runs before the camera's own OnPreRender, and the box behind the camera
    // adds no entry because it was culled.
    EXPECT_EQ(log, (std::vector<std::string>{"seen.OnWillRenderObject:Main Camera",
                                             "cam.OnPreRender:Main Camera", "cam.OnPostRender"}));
    EXPECT_EQ(Camera::current(), nullptr);
}

// A post-processing step: writes a copy through Graphics::Blit and notes what it was given.
struct Effect : Component {
    // Holds addresses only, to tell which texture went where. It does not keep the textures alive.
    std::vector<std::pair<RenderTexture*, RenderTexture*>>* calls = nullptr;
    void OnRenderImage(RenderTexture& source, RenderTexture& destination) override {
        calls->push_back({&source, &destination});
        Graphics::Blit(source, destination);
    }
};

TEST_F(Rendering, ImageEffectsChainFromTheRenderedPictureToTheTarget) {
    std::vector<std::pair<RenderTexture*, RenderTexture*>> calls;
    // Both effects write to one list, so its order is the order in which they ran.
    camera->gameObject().AddComponent<Effect>().calls = &calls;
    camera->gameObject().AddComponent<Effect>().calls = &calls;
    step();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].first->width(), 640);  // the viewport-sized picture
    EXPECT_FALSE(calls[0].first->isScreen());
    EXPECT_EQ(calls[0].second, calls[1].first);  // each step hands its result on
    EXPECT_TRUE(calls[1].second->isScreen());    // the last writes the camera's target
    EXPECT_EQ(&system().screenTarget(), calls[1].second);
    // Two blits were logged after the camera's render.
    int blits = 0;
    // Each comparison adds 0 or 1. As each effect blits once, a count of 2 also shows that the
    // chain logs no further copy of its own.
    for (const auto& r : system().log()) blits += r.kind == RenderRecord::Kind::Blit;
    EXPECT_EQ(blits, 2);
}

// Changes its camera from the post-render hook, the way a script that follows the screen size
// swaps its camera's target, or one that tears down its own view.
struct PostRenderChange : Component {
    bool destroyCamera = false;
    bool swapTarget = false;
    void OnPostRender() override {
        // The swap comes before the destruction because it still needs the camera.
        if (swapTarget)
            GetComponent<Camera>()->set_targetTexture(std::make_shared<RenderTexture>(32, 32));
        if (destroyCamera) DestroyImmediate(GetComponent<Camera>());
        // The flags work once, so later frames leave the camera alone.
        destroyCamera = swapTarget = false;
    }
};

// Notes whether the picture it writes is still alive.
struct TargetCheck : Component {
    // A weak reference, so that this check does not itself keep the target alive.
    std::weak_ptr<RenderTexture> expected;
    std::vector<bool> alive;
    void OnRenderImage(RenderTexture& source, RenderTexture& destination) override {
        // lock() gives null once the texture is gone. The entry is true only if the texture still
        // exists and is the very one being written.
        const auto t = expected.lock();
        alive.push_back(t && t.get() == &destination);
        Graphics::Blit(source, destination);
    }
};

TEST_F(Rendering, TheChainWritesTheTargetTheCameraRenderedEvenIfAHookSwapsIt) {
    auto& change = camera->gameObject().AddComponent<PostRenderChange>();
    auto& check = camera->gameObject().AddComponent<TargetCheck>();
    {
        // The block ends the test's own reference. If it lived on, the texture would survive the
        // swap in any case and the test would prove nothing.
        auto first = std::make_shared<RenderTexture>(64, 64);
        camera->set_targetTexture(first);
        check.expected = first;
    }
    change.swapTarget = true;  // drops the camera's only reference to its first target
    // The hook swaps the target before the effects run, so the render must hold its own reference
    // to the first target until the chain is done.
    step();
    EXPECT_EQ(check.alive, std::vector<bool>{true});
}

TEST_F(Rendering, ACameraDestroyedInItsPostRenderHookGivesItsPictureBack) {
    std::vector<std::pair<RenderTexture*, RenderTexture*>> calls;
    camera->gameObject().AddComponent<Effect>().calls = &calls;
    auto& change = camera->gameObject().AddComponent<PostRenderChange>();
    // The first frame runs undisturbed, just to learn which texture the camera renders into.
    step();
    ASSERT_EQ(calls.size(), 1u);
    RenderTexture* picture = calls[0].first;  // the pooled picture the camera renders into
    change.destroyCamera = true;
    step();
    // The count stays at 1 because the effects do not run for a camera that its hook destroyed.
    EXPECT_EQ(calls.size(), 1u);
    // A request of the same size and depth gets the same texture back only if it was released. Had
    // the destroyed camera kept it, a different one would come.
    const auto again = RenderTexture::GetTemporary(picture->width(), picture->height(), 24);
    EXPECT_EQ(again.get(), picture);
    RenderTexture::ReleaseTemporary(again);
}

TEST_F(Rendering, TheLogRecordsWhichCameraRenderedIntoWhichTarget) {
    // Must be switched on before the frame, or the records would carry no object names.
    system().set_recordObjects(true);
    BoxAt({0, 0, 10}, "Crate");
    auto feed = std::make_shared<RenderTexture>(128, 64);
    feed->set_name("Feed");
    GameObject& second = CreateGameObject("Feed Camera");
    auto& feedCamera = second.AddComponent<Camera>();
    feedCamera.set_targetTexture(feed);
    feedCamera.set_depth(-1.0f);
    // This is the number of the frame that step() is about to run, so earlier renders stay out of
    // the result.
    const uint64_t frame = world().time().frameCount + 1;
    step();
    const auto renders = system().RendersSince(frame);
    ASSERT_EQ(renders.size(), 2u);
    EXPECT_EQ(renders[0].camera, "Feed Camera");  // lower depth first
    EXPECT_EQ(renders[0].target, "Feed");
    EXPECT_EQ(renders[0].texture, feed.get());
    EXPECT_EQ(renders[1].camera, "Main Camera");
    EXPECT_EQ(renders[1].target, "screen");
    EXPECT_EQ(renders[1].texture, nullptr);
    EXPECT_EQ(renders[1].objects, (std::vector<std::string>{"Crate"}));
    EXPECT_FALSE(renders[1].onDemand);
    EXPECT_EQ(feed->writeCount(), 1u);

    feedCamera.set_enabled(false);
    feedCamera.Render();
    // The first entry is the render from step(), the second the explicit Render() of the disabled
    // camera.
    const auto onDemand = system().RendersSince(frame, "Feed Camera");
    ASSERT_EQ(onDemand.size(), 2u);
    EXPECT_TRUE(onDemand[1].onDemand);
    EXPECT_EQ(std::string(system().backend().name()), "headless");
    EXPECT_EQ(system().ReadScreen(), nullptr);  // headless keeps no pixels
}

// Renders another camera from its own pre-render hook (as portal renderers do), and then
// itself, which is refused.
struct Reentrant : Component {
    Camera* other = nullptr;
    void OnPreRender() override {
        other->Render();
        // Without the refusal, this call would run the same hook again and recurse without end.
        GetComponent<Camera>()->Render();
    }
};

TEST_F(Rendering, CamerasRenderFromHooksButNotThemselves) {
    GameObject& portal = CreateGameObject("Portal Camera");
    auto& portalCamera = portal.AddComponent<Camera>();
    // Disabled, so it renders only when the hook asks. Otherwise the frame would hold a third
    // record.
    portalCamera.set_enabled(false);
    portalCamera.set_targetTexture(std::make_shared<RenderTexture>(32, 32));
    camera->gameObject().AddComponent<Reentrant>().other = &portalCamera;
    const uint64_t frame = world().time().frameCount + 1;
    step();
    const auto renders = system().RendersSince(frame);
    ASSERT_EQ(renders.size(), 2u);
    // The nested render is logged ahead of the one whose hook started it.
    EXPECT_EQ(renders[0].camera, "Portal Camera");
    EXPECT_EQ(renders[1].camera, "Main Camera");
    EXPECT_TRUE(logged(LogType::Error, "already rendering"));
}

TEST_F(Rendering, ZeroSizedTargetsAreRefusedWithAnError) {
    // The object is still made, with an error logged. Create(), rendering and blitting each refuse
    // it later.
    auto empty = std::make_shared<RenderTexture>(0, 0);
    EXPECT_TRUE(logged(LogType::Error, "not valid"));
    EXPECT_FALSE(empty->Create());
    camera->set_targetTexture(empty);
    step();
    EXPECT_TRUE(logged(LogType::Error, "has no size"));
    EXPECT_TRUE(system().RendersSince(0).empty());
    Graphics::Blit(*Texture2D::whiteTexture(), *empty);
    EXPECT_TRUE(logged(LogType::Error, "Graphics.Blit"));
}

TEST_F(Rendering, TemporariesAreReusedOnceReleased) {
    auto a = RenderTexture::GetTemporary();
    EXPECT_EQ(a->width(), 640);  // screen size by default
    // The first texture is still in use, so the pool must hand out another.
    auto b = RenderTexture::GetTemporary();
    EXPECT_NE(a, b);
    RenderTexture::ReleaseTemporary(a);
    // This call takes the texture out again, which is why it is released a second time below.
    EXPECT_EQ(RenderTexture::GetTemporary(), a);
    RenderTexture::ReleaseTemporary(a);
    RenderTexture::ReleaseTemporary(b);
}

TEST_F(Rendering, SceneUnloadResetsTheSky) {
    LoadScene([](World&) { RenderSettings::set_skybox(RenderSettings::CreateSkyMaterial()); });
    EXPECT_NE(RenderSettings::skybox(), nullptr);
    // An empty scene sets no sky of its own, so a sky seen after this could only be left over from
    // the scene before.
    LoadScene([](World&) {});
    EXPECT_EQ(RenderSettings::skybox(), nullptr);
}

}  // namespace
