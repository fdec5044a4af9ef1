// Camera maths: matrices, rays through the viewport, conversions between world, viewport and
// screen, and the oblique near plane.
#include <gtest/gtest.h>

#include "platform/render/render.h"
#include "support/world_fixture.h"

namespace {

using namespace engine;

// Checks the camera's matrices and conversions against values that can be worked out by hand. The
// fixture puts a camera at (1, 2, 3), looking along +z, on an 800 by 600 screen, and tests then
// rotate it or change its rect, target or projection. Expected points and rays follow from that
// position, the 4:3 aspect and the 90 degree field of view, so changing the setup means
// recomputing them. Vectors are compared per component within a tolerance.
void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

class CameraMaths : public nba::testing::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Screen::SetSize(800, 600);
        GameObject& go = CreateGameObject("Cam");
        go.transform().set_position({1.0f, 2.0f, 3.0f});
        camera = &go.AddComponent<Camera>();
        // Half of 90 degrees has a tangent of 1, so the visible half height equals the distance
        // from the camera.
        camera->set_fieldOfView(90.0f);
        camera->set_nearClipPlane(1.0f);
        camera->set_farClipPlane(100.0f);
    }
    Camera* camera = nullptr;
};

TEST_F(CameraMaths, CameraSpaceLooksAlongMinusZ) {
    // The point lies 13 - 3 = 10 units ahead and comes out at z = -10: camera space looks along -z
    // although the world's forward is +z. The x axis keeps its direction, as the next point shows.
    const Vector3 ahead = MultiplyPoint3x4(camera->worldToCameraMatrix(), {1.0f, 2.0f, 13.0f});
    ExpectNear(ahead, {0.0f, 0.0f, -10.0f});
    const Vector3 right = MultiplyPoint3x4(camera->worldToCameraMatrix(), {2.0f, 2.0f, 3.0f});
    ExpectNear(right, {1.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(camera->aspect(), 800.0f / 600.0f);
}

struct RayCase {
    Vector2 viewport;
    Vector3 direction;  // camera looking along +z, fov 90, aspect 4:3
};

TEST_F(CameraMaths, RaysThroughCentreAndCornersOfTheViewport) {
    // At distance 1 the view reaches 1 up and down and a = 4/3 to each side, so the corner rays
    // are (±a, ±1, 1) before normalising.
    const float a = 800.0f / 600.0f;
    const RayCase cases[] = {
        {{0.5f, 0.5f}, {0, 0, 1}},
        {{0.0f, 0.0f}, Normalize(Vector3(-a, -1, 1))},
        {{1.0f, 0.0f}, Normalize(Vector3(a, -1, 1))},
        {{0.0f, 1.0f}, Normalize(Vector3(-a, 1, 1))},
        {{1.0f, 1.0f}, Normalize(Vector3(a, 1, 1))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.viewport.x << "," << c.viewport.y);
        const Ray ray = camera->ViewportPointToRay({c.viewport, 0.0f});
        ExpectNear(ray.direction, c.direction);
        // Rays start on the near plane.
        EXPECT_NEAR(Dot(ray.origin - Vector3(1, 2, 3), Vec3::forward), 1.0f, 1e-3f);
        // The same point in pixels: viewport (1, 1) becomes (800, 600) and must give the same
        // direction.
        const Ray screen =
            camera->ScreenPointToRay({c.viewport.x * 800.0f, c.viewport.y * 600.0f, 0.0f});
        ExpectNear(screen.direction, c.direction);
    }
}

TEST_F(CameraMaths, RotatedCameraTurnsItsRays) {
    camera->transform().set_rotation(Euler(0.0f, 90.0f, 0.0f));  // looking along +x
    ExpectNear(camera->ViewportPointToRay({0.5f, 0.5f, 0.0f}).direction, Vec3::right);
    ExpectNear(camera->transform().forward(), Vec3::right);
}

TEST_F(CameraMaths, WorldToScreenAndBack) {
    camera->transform().set_rotation(Euler(20.0f, -35.0f, 0.0f));
    const Vector3 points[] = {{1, 2, 13}, {4, 0, 9}, {-3, 5, 20}};
    for (const Vector3& p : points) {
        // The z of a screen or viewport point holds the depth in world units, which is what lets
        // the inverse conversion recover the full point.
        const Vector3 screen = camera->WorldToScreenPoint(p);
        ExpectNear(camera->ScreenToWorldPoint(screen), p, 2e-3f);
        const Vector3 vp = camera->WorldToViewportPoint(p);
        ExpectNear(camera->ViewportToWorldPoint(vp), p, 2e-3f);
        // Depth is positive in front of the camera, while camera space has negative z there, hence
        // the minus sign.
        EXPECT_NEAR(vp.z, -MultiplyPoint3x4(camera->worldToCameraMatrix(), p).z, 1e-3f);
    }
    // A point straight ahead lands in the middle of the screen, z its distance.
    camera->transform().set_rotation(QuaternionIdentity());
    ExpectNear(camera->WorldToScreenPoint({1, 2, 8}), {400.0f, 300.0f, 5.0f});
}

TEST_F(CameraMaths, ViewportRectAndTargetTextureSetThePixelRect) {
    // The right half and lower half of the screen: 800 * 0.5 = 400 for both x and width, 600 * 0.5
    // = 300 for height. Its centre is (400 + 200, 150), where the point straight ahead must land.
    camera->set_rect(Rect(0.5f, 0.0f, 0.5f, 0.5f));
    EXPECT_EQ(camera->pixelRect(), Rect(400, 0, 400, 300));
    ExpectNear(camera->WorldToScreenPoint({1, 2, 8}), {600.0f, 150.0f, 5.0f});
    // Back to the full rect first, so that the pixel width below is the texture's whole 256 and
    // the aspect 256 / 128 = 2.
    camera->set_rect(Rect(0, 0, 1, 1));
    camera->set_targetTexture(std::make_shared<RenderTexture>(256, 128));
    EXPECT_EQ(camera->pixelWidth(), 256);
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
}

TEST_F(CameraMaths, ProjectionCanBeOverriddenAndReset) {
    const Matrix4x4 standard = camera->projectionMatrix();
    const Matrix4x4 custom = Orthographic(-1, 1, -1, 1, 0.1f, 10.0f);
    camera->set_projectionMatrix(custom);
    EXPECT_EQ(camera->projectionMatrix(), custom);
    camera->set_fieldOfView(30.0f);  // ignored while overridden
    EXPECT_EQ(camera->projectionMatrix(), custom);
    camera->ResetProjectionMatrix();
    // The field of view of 30 set during the override was stored, so the reset yields a matrix
    // built from it and not the earlier one.
    EXPECT_NE(camera->projectionMatrix(), standard);
    camera->set_fieldOfView(90.0f);
    EXPECT_EQ(camera->projectionMatrix(), standard);
}

// Clip-space z of a world point, against w: inside when -w <= z <= w.
bool Clipped(const Matrix4x4& projection, const Camera& cam, const Vector3& world) {
    const Vector4 clip = projection * cam.worldToCameraMatrix() * Vector4(world, 1.0f);
    // Tests depth only; a point outside the left, right, top or bottom edge doesn't count as
    // clipped here.
    return clip.z < -clip.w || clip.z > clip.w;
}

TEST_F(CameraMaths, ObliqueNearPlaneClipsWhatLiesBehindThePlane) {
    camera->transform().set_rotation(Euler(0.0f, 30.0f, 0.0f));
    // World plane through (1, 2, 8) facing away from the camera (normal +z): keep z > 8.
    const Vector3 normal = Vec3::forward, onPlane{1, 2, 8};
    // The plane is (0, 0, 1, -8), so its dot product with (x, y, z, 1) is z - 8, positive on the
    // side to keep.
    const Vector4 world(normal, -Dot(normal, onPlane));
    // Planes transform by the inverse transpose of the matrix that moves points; using the camera
    // matrix itself would give a wrong plane once the camera is moved or rotated.
    const Vector4 cameraPlane = Transpose(Inverse(camera->worldToCameraMatrix())) * world;
    const Matrix4x4 oblique = camera->CalculateObliqueMatrix(cameraPlane);
    struct Case {
        Vector3 point;
        bool clipped;
    };
    const Case cases[] = {
        {{1, 2, 6}, true},  // between the camera and the plane
        {{2, 2, 7.9f}, true},
        {{1, 2, 8.1f}, false},  // just past it
        {{3, 1, 20}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.z);
        // With the ordinary projection each point is inside, so any clipping in the next check
        // comes from the oblique plane.
        EXPECT_FALSE(Clipped(camera->projectionMatrix(), *camera, c.point));
        EXPECT_EQ(Clipped(oblique, *camera, c.point), c.clipped);
    }
}

TEST_F(CameraMaths, MainCameraIsTheEnabledOneTaggedMainCamera) {
    // The fixture's camera is enabled but has no MainCamera tag, so it isn't picked.
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject& tagged = CreateGameObject("Main");
    tagged.set_tag("MainCamera");
    auto& main = tagged.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &main);
    main.set_enabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // The disabled camera drops out of the list as well, leaving the fixture's own.
    EXPECT_EQ(Camera::allCameras().size(), 1u);
}

}  // namespace
