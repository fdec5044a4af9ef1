// Textures made in code and loaded from files, sprites, and the overlay registry.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/render/overlay_pass.h"
#include "platform/render/sprite.h"
#include "platform/render/texture_2d.h"
#include "support/world_fixture.h"

namespace {

using namespace engine;
using Textures = nba::testing::WorldFixture;

TEST_F(Textures, PngRoundTripKeepsPixelsBottomRowFirst) {
    // Pixels are listed row by row from the bottom left: the first is (0, 0) and the fourth is (1,
    // 1). The fourth has an alpha of 128 to show that transparency survives the file.
    auto t = Texture2D::Create(
        2, 2, {Color32(255, 0, 0), Color32(0, 255, 0), Color32(0, 0, 255), Color32(9, 9, 9, 128)});
    const auto file = dataDir() / "t.png";
    ASSERT_TRUE(t->EncodeToPNGFile(file));
    auto back = Texture2D::LoadFromFile(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 2);
    EXPECT_EQ(back->GetPixel(0, 0), Color32(255, 0, 0));
    EXPECT_EQ(back->GetPixel(1, 1), Color32(9, 9, 9, 128));
    EXPECT_EQ(back->name(), "t");
}

TEST_F(Textures, BadFilesAreLoggedNotFatal) {
    EXPECT_EQ(Texture2D::LoadFromFile(dataDir() / "missing.png"), nullptr);
    EXPECT_TRUE(logged(LogType::Error, "missing.png"));
    const auto junk = dataDir() / "junk.png";
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // it is loaded.
    std::ofstream(junk) << "not an image";
    EXPECT_EQ(Texture2D::LoadFromFile(junk), nullptr);
    EXPECT_TRUE(logged(LogType::Error, "cannot read image file"));
}

TEST_F(Textures, WrongPixelCountAndSizeAreRefused) {
    // One pixel is given where four are needed. The texture is still made at the asked size,
    // filled with white.
    auto t = Texture2D::Create(2, 2, {Color32(1, 2, 3)});
    EXPECT_TRUE(logged(LogType::Error, "1 pixels given for a 2 x 2"));
    EXPECT_EQ(t->GetPixel(0, 0), Color32(255, 255, 255));
    // A width or height below 1 is raised to 1.
    Texture2D empty(0, -3);
    EXPECT_EQ(empty.width(), 1);
    EXPECT_EQ(empty.height(), 1);
}

TEST_F(Textures, ChangesRaiseTheVersion) {
    Texture2D t(4, 4);
    const auto v = t.version();
    t.SetPixel(1, 1, Color32(0, 0, 0));
    EXPECT_GT(t.version(), v);
    const auto v2 = t.version();
    t.SetPixel(10, 10, Color32(0, 0, 0));  // outside: ignored
    EXPECT_EQ(t.version(), v2);
    EXPECT_EQ(t.GetNativeTexturePtr(), nullptr);  // no GPU device headless
}

TEST_F(Textures, SpriteRectIsClippedAndGivesUvAndSize) {
    auto tex = std::make_shared<Texture2D>(200, 100);
    // The rectangle is in pixels: 100 / 200 and 50 / 100 give the uv values of 0.5. At 50 pixels
    // per unit, 100 x 50 pixels become 2 x 1 units.
    auto s = Sprite::Create(tex, Rect(100, 50, 100, 50), {0.5f, 0.0f}, 50.0f);
    EXPECT_EQ(s->uvRect(), Rect(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(s->size(), Vector2(2.0f, 1.0f));
    // 150 + 100 passes the texture's width of 200, so the width is cut to 50.
    auto clipped = Sprite::Create(tex, Rect(150, 0, 100, 100));
    EXPECT_EQ(clipped->rect(), Rect(150, 0, 50, 100));
    EXPECT_TRUE(logged(LogType::Warning, "clipped"));
    auto none = Sprite::Create(nullptr);
    EXPECT_EQ(none->texture(), Texture2D::whiteTexture());
}

// Constructing a pass is enough for DrawAll to find it, and destroying it takes it out again. The
// list it writes to must outlive it.
struct Recorder : OverlayPass {
    Recorder(int order, std::vector<int>& out, bool fail = false)
        : OverlayPass(order), out_(out), fail_(fail) {}
    void Draw() override {
        // Throws before the order is noted, so a failing pass leaves no entry.
        if (fail_) throw std::runtime_error("boom");
        out_.push_back(order());
    }
    std::vector<int>& out_;
    bool fail_;
};

TEST_F(Textures, OverlaysDrawInOrderAndSurviveAThrowingPass) {
    std::vector<int> drawn;
    // Made out of order on purpose: the drawing order must come from the number, not from
    // construction.
    Recorder b(5, drawn), a(-1, drawn), thrower(2, drawn, true);
    { Recorder gone(0, drawn); }
    Recorder off(3, drawn);
    off.set_enabled(false);
    OverlayPass::DrawAll();
    // Pass 0 is destroyed, 3 is disabled and 2 throws. That 5 is still there shows that drawing
    // went on after the exception.
    EXPECT_EQ(drawn, (std::vector<int>{-1, 5}));
    EXPECT_TRUE(logged(LogType::Exception, "boom"));
}

}  // namespace

TEST_F(Textures, AMipChainHalvesDownToOnePixelAveragingWhatEachPixelCovers) {
    // 5 x 2: odd width, so each pixel of level 1 covers two or three columns.
    std::vector<Color32> pixels;
    // Red grows by 60 per column and blue is 0 in the bottom row and 200 in the top, so each
    // average shows which pixels went into it.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 5; ++x) pixels.emplace_back(uint8_t(x * 60), 0, uint8_t(y * 200));
    auto t = Texture2D::Create(5, 2, pixels, true);
    // Each side is halved and rounded down, but not below 1: 5 becomes 2, then 1.
    ASSERT_EQ(t->mipmapCount(), 3);  // 5 x 2, 2 x 1, 1 x 1
    EXPECT_EQ(t->mipWidth(1), 2);
    EXPECT_EQ(t->mipHeight(1), 1);
    EXPECT_EQ(t->mipWidth(2), 1);
    const auto& level1 = t->GetMipPixels(1);
    ASSERT_EQ(level1.size(), 2u);
    // Red is (0 + 60 + 120) / 3 = 60 and blue (0 + 200) / 2 = 100. The middle column counts in
    // both pixels of this level.
    EXPECT_EQ(level1[0], Color32(60, 0, 100));   // columns 0..2 (0, 60, 120)
    EXPECT_EQ(level1[1], Color32(180, 0, 100));  // columns 2..4 (120, 180, 240)
    EXPECT_EQ(t->GetMipPixels(2)[0], Color32(120, 0, 100));
    EXPECT_EQ(t->GetMipPixels(9).size(), 1u);  // past the chain: the last level

    // A change is seen by the next read of the chain.
    t->SetPixels(std::vector<Color32>(10, Color32(10, 20, 30)));
    EXPECT_EQ(t->GetMipPixels(2)[0], Color32(10, 20, 30));

    // Without a chain there is one level, the picture itself.
    auto plain = Texture2D::Create(4, 4, std::vector<Color32>(16, Color32(1, 2, 3)));
    EXPECT_EQ(plain->mipmapCount(), 1);
    // The addresses are compared, so the level must be the picture's own pixels and not a copy.
    EXPECT_EQ(&plain->GetMipPixels(1), &plain->pixels());
}

TEST_F(Textures, ClearPixelsDoNotDarkenTheAverageOfTheirNeighbours) {
    auto t = Texture2D::Create(2, 1, {Color32(200, 100, 0, 255), Color32(0, 0, 0, 0)}, true);
    // Colours are weighted by alpha, so the clear pixel adds nothing to the red: 200 * 255 / 255 =
    // 200. Alpha itself is a plain average, 127.5 rounded to 128.
    EXPECT_EQ(t->GetMipPixels(1)[0], Color32(200, 100, 0, 128));
    // With both alphas at 0 there is no weight to divide by, so the colours are averaged plainly:
    // (10 + 30) / 2 = 20.
    auto clear = Texture2D::Create(2, 1, {Color32(10, 0, 0, 0), Color32(30, 0, 0, 0)}, true);
    EXPECT_EQ(clear->GetMipPixels(1)[0], Color32(20, 0, 0, 0));
}

TEST_F(Textures, AnisotropyIsClampedAndRaisesTheVersion) {
    Texture2D t(4, 4);
    const auto v = t.version();
    // The level is kept between 1 and 16, at both ends without an error.
    t.set_anisoLevel(40);
    EXPECT_EQ(t.anisoLevel(), 16);
    EXPECT_GT(t.version(), v);
    t.set_anisoLevel(-2);
    EXPECT_EQ(t.anisoLevel(), 1);
}
