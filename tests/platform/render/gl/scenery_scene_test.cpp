// Screenshot of the scenery developer scene (textured, shadowed, fogged) against its reference
// picture; without its shadows or its fog it no longer matches.
#include <gtest/gtest.h>

#include "content/scenes.h"
#include "platform/render/gl/gl_fixture.h"

namespace {

using namespace engine;

constexpr int kChannelTolerance = 24;
constexpr float kMaxDiffering = 0.0015f;

class SceneryScene : public nba::testing::GlFixture {
protected:
    int windowWidth() const override { return 1280; }
    int windowHeight() const override { return 720; }
    void TearDown() override {
        RenderSettings::set_shadows(true);
        GlFixture::TearDown();
    }

    // The scene after 30 frames of 1/60 s, as `nextbot-arena --scene scenery` draws it
    // (scripts/render-references makes the reference picture the same way).
    std::shared_ptr<Texture2D> Render(bool shadows = true, bool fog = true) {
        Random::InitState(12345);
        RenderSettings::set_shadows(shadows);
        LoadScene(content::BuildSceneryScene);
        RenderSettings::set_fog(fog);
        Draw(30);
        return Screenshot();
    }
};
NBA_ON_EVERY_GL_PROFILE(SceneryScene);

TEST_P(SceneryScene, MatchesTheReferencePictureAndNeedsItsShadowsAndFog) {
    auto reference = Texture2D::LoadFromFile("tests/render_reference/scenery_030.png");
    ASSERT_TRUE(reference) << "missing reference picture scenery_030";
    auto shot = Render();
    ASSERT_TRUE(shot);
    const float differing = nba::testing::DifferingFraction(*shot, *reference, kChannelTolerance);
    EXPECT_LE(differing, kMaxDiffering)
        << "picture kept at " << Keep(*shot, "scenery_030").string();
    RecordProperty("differing_scenery_030", std::to_string(differing));

    const struct {
        const char* without;
        bool shadows, fog;
    } cases[] = {{"shadows", false, true}, {"fog", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.without);
        auto other = Render(c.shadows, c.fog);
        EXPECT_GT(nba::testing::DifferingFraction(*other, *reference, kChannelTolerance),
                  5 * kMaxDiffering);
    }
}

}  // namespace
