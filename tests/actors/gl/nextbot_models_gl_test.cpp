// The 3D nextbots drawn with OpenGL: seen from the front each shows its face (the robot's on the
// screen in its head, the ghost's drawn into its sheet), and seen from behind none.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/nextbot_models.h"
#include "gl_fixture.h"

namespace {

using namespace engine;

class NextbotModelsGl : public nba::testing::GlFixture {
protected:
    int windowWidth() const override { return 480; }
    int windowHeight() const override { return 360; }

    // The model at the origin looking along +z (at the camera) or away, under a sun behind the
    // camera, on a pale ground.
    void Show(void (*build)(GameObject&), bool facing) {
        LoadScene([&](World& w) {
            GameObject& cam = w.CreateGameObject("Main Camera");
            cam.transform().set_position({0.0f, 1.3f, 4.0f});
            cam.transform().LookAt({0.0f, 1.1f, 0.0f});
            camera = &cam.AddComponent<Camera>();
            camera->set_clearFlags(CameraClearFlags::SolidColor);
            camera->set_backgroundColor(Color(0.55f, 0.7f, 0.85f, 1.0f));
            GameObject& sun = w.CreateGameObject("Sun");
            sun.transform().set_rotation(Euler(35.0f, 200.0f, 0.0f));
            sun.AddComponent<Light>();
            RenderSettings::set_ambientLight(Color(0.45f, 0.45f, 0.5f, 1.0f));
            GameObject& model = w.CreateGameObject("Model");
            build(model);
            model.transform().set_rotation(Euler(0.0f, facing ? 0.0f : 180.0f, 0.0f));
        });
        Draw(2);
    }

    // Pixels much darker than the model's lit surface, within the face's part of the screen
    // (between the world corners `low` and `high`, on the plane facing the camera).
    int DarkPixels(const Texture2D& shot, const Vector3& low, const Vector3& high) const {
        const Vector3 a = camera->WorldToScreenPoint(low), b = camera->WorldToScreenPoint(high);
        int dark = 0;
        for (int y = int(std::min(a.y, b.y)); y <= int(std::max(a.y, b.y)); ++y) {
            for (int x = int(std::min(a.x, b.x)); x <= int(std::max(a.x, b.x)); ++x) {
                const Color32 c = shot.GetPixel(x, y);
                if (std::max({c.r, c.g, c.b}) < 80) ++dark;
            }
        }
        return dark;
    }

    Camera* camera = nullptr;
};
NBA_ON_EVERY_GL_PROFILE(NextbotModelsGl);

TEST_P(NextbotModelsGl, EachShowsItsFaceToTheFrontAndNoneBehind) {
    struct Case {
        const char* name;
        void (*build)(GameObject&);
        Vector3 faceLow, faceHigh;  // around the eyes and mouth
    };
    const Case cases[] = {
        {.name = "robot",
         .build = content::BuildRobotModel,
         .faceLow = {-0.2f, 1.45f, 0.3f},
         .faceHigh = {0.2f, 1.83f, 0.3f}},
        {.name = "ghost",
         .build = content::BuildGhostModel,
         .faceLow = {-0.25f, 1.2f, 0.6f},
         .faceHigh = {0.25f, 1.7f, 0.6f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Show(c.build, true);
        const auto front = Screenshot();
        ASSERT_TRUE(front);
        const std::string kept = Keep(*front, std::string("nextbot_") + c.name).string();
        const int frontDark = DarkPixels(*front, c.faceLow, c.faceHigh);
        Show(c.build, false);
        const auto back = Screenshot();
        ASSERT_TRUE(back);
        Keep(*back, std::string("nextbot_") + c.name + "_back");
        const int backDark = DarkPixels(*back, c.faceLow, c.faceHigh);
        // The eyes and mouth take a good part of the face; the back of the head is plain.
        EXPECT_GT(frontDark, 200) << "picture kept at " << kept;
        EXPECT_LT(backDark, frontDark / 10) << "picture kept at " << kept;
    }
}

}  // namespace
