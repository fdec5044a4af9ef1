// Screenshots of the developer scene against the stored reference pictures.
#include <gtest/gtest.h>

#include "content/scenes.h"
#include "platform/render/gl/gl_fixture.h"

namespace {

using namespace engine;

// Channel difference a pixel may have, and the share of pixels that may differ, before two
// pictures count as different (leaves room for rasteriser differences between machines).
constexpr int kChannelTolerance = 24;
constexpr float kMaxDiffering = 0.0015f;

class DevScene : public nba::testing::GlFixture {
protected:
    int windowWidth() const override { return 1280; }
    int windowHeight() const override { return 720; }

    // The scene after `frames` frames of 1/60 s, as `nextbot-arena --scene dev` draws it
    // (scripts/render-references makes the reference pictures the same way).
    std::shared_ptr<Texture2D> Render(int frames, const char* hide = nullptr) {
        Random::InitState(12345);
        LoadScene(content::BuildDevScene);
        if (hide) GameObject::Find(hide)->SetActive(false);
        Draw(frames);
        return Screenshot();
    }
    static std::shared_ptr<Texture2D> Reference(const std::string& name) {
        auto t = Texture2D::LoadFromFile("tests/render_reference/" + name + ".png");
        EXPECT_TRUE(t) << "missing reference picture " << name;
        return t;
    }
};
NBA_ON_EVERY_GL_PROFILE(DevScene);

TEST_P(DevScene, MatchesTheReferencePictures) {
    const struct {
        int frames;
        const char* reference;
    } cases[] = {{30, "dev_scene_030"}, {120, "dev_scene_120"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reference);
        auto shot = Render(c.frames);
        auto reference = Reference(c.reference);
        ASSERT_TRUE(shot && reference);
        const float differing =
            nba::testing::DifferingFraction(*shot, *reference, kChannelTolerance);
        EXPECT_LE(differing, kMaxDiffering)
            << "picture kept at " << Keep(*shot, c.reference).string();
        RecordProperty(std::string("differing_") + c.reference, std::to_string(differing));
    }
}

TEST_P(DevScene, TheToleranceCatchesAMissingObject) {
    auto reference = Reference("dev_scene_030");
    ASSERT_TRUE(reference);
    for (const char* name : {"Nextbot Sprite", "Blue Tower", "Monitor Screen", "Beam"}) {
        SCOPED_TRACE(name);
        auto shot = Render(30, name);
        EXPECT_GT(nba::testing::DifferingFraction(*shot, *reference, kChannelTolerance),
                  kMaxDiffering);
    }
}

}  // namespace
