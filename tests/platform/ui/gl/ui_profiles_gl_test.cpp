// The interface as a window draws it (Dear ImGui's lists through our GL renderer): a panel, a
// textured picture and Chinese text come out alike on desktop GL and on GLES 3.0, text included.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gl/gl_backend.h"
#include "platform/host/window_host.h"
#include "platform/render/render.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/display_check.h"
#include "support/picture_compare.h"
#include "support/world_fixture.h"

namespace {

using namespace engine;

constexpr int kChannelTolerance = 24;
constexpr float kMaxDiffering = 0.002f;
const Color32 kBackground(30, 30, 40), kChecker(250, 200, 40);

GameObject& Element(Transform& parent, const char* name, Vector2 centre, Vector2 size) {
    GameObject& go = CreateGameObject(name, &parent);
    RectTransform& rt = EnsureRectTransform(go);
    rt.set_anchorMax(Vector2(0.0f));
    rt.set_anchorMin(Vector2(0.0f));
    rt.set_anchoredPosition(centre);
    rt.set_sizeDelta(size);
    return go;
}

// A menu-like panel on a 1920 x 1080 canvas: a tinted box, a checker picture and a title.
void BuildPanel(World& w) {
    auto& camera = w.CreateGameObject("Main Camera").AddComponent<Camera>();
    camera.set_clearFlags(CameraClearFlags::SolidColor);
    camera.set_backgroundColor(kBackground.ToColor());
    GameObject& canvas = w.CreateGameObject("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<CanvasScaler>();
    Element(canvas.transform(), "Panel", {960, 540}, {1400, 800})
        .AddComponent<Image>()
        .set_color(Color(0.2f, 0.45f, 0.85f, 1.0f));
    std::vector<Color32> pixels(64 * 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            pixels[size_t(y * 64 + x)] = ((x / 8 + y / 8) % 2) ? kChecker : Color32(40, 40, 40);
    auto texture = Texture2D::Create(64, 64, std::move(pixels));
    texture->set_filterMode(FilterMode::Point);
    Element(canvas.transform(), "Picture", {600, 500}, {384, 384})
        .AddComponent<Image>()
        .set_sprite(Sprite::Create(texture));
    auto& title =
        Element(canvas.transform(), "Title", {1200, 700}, {900, 160}).AddComponent<Text>();
    title.set_text("怪物竞技场 500");
    title.set_fontSize(96);
    title.set_color(Color::white());
}

class UiOnBothProfiles : public nba::testing::WorldFixture {
protected:
    // The panel drawn in a window of `profile`; null, with `why`, when none opens.
    std::shared_ptr<Texture2D> Picture(GlProfile profile, std::string& why) {
        RestartWorld();
        WindowHost host(world());
        WindowOptions o;
        o.width = 640;
        o.height = 360;
        o.vsync = false;
        o.resizable = false;
        o.title = "ui test";
        if (auto reason = nba::testing::OpenWindow(host, o, profile)) {
            why = *reason;
            return nullptr;
        }
        LoadScene(BuildPanel);
        // The font atlas is laid out in the first frame and drawn from the next.
        for (int i = 0; i < 3; ++i) {
            if (i > 0) host.Present();
            host.PumpEvents();
            host.DrawFrame(kFrame);
        }
        auto& renderer = world().GetSubsystem<RenderSystem>();
        auto picture = renderer.ReadScreen();
        auto* gl = dynamic_cast<GlBackend*>(&renderer.backend());
        EXPECT_TRUE(gl);
        if (gl) {
            gl->CollectErrors();
            EXPECT_EQ(gl->errorCount(), 0u) << "GL errors under " << GlProfileName(profile);
        }
        return picture;
    }
    static int CountNear(const Texture2D& picture, Color32 colour) {
        int n = 0;
        for (const Color32& p : picture.pixels()) n += nba::testing::Near(p, colour, 12) ? 1 : 0;
        return n;
    }
};

TEST_F(UiOnBothProfiles, ThePanelLooksAlikeOnDesktopGlAndGles) {
    if (auto why = nba::testing::NoDisplayReason()) GTEST_SKIP() << "No display: " << *why;
    std::string why;
    auto desktop = Picture(GlProfile::Desktop, why);
    if (!desktop) GTEST_SKIP() << why;
    auto es = Picture(GlProfile::Es3, why);
    if (!es) GTEST_SKIP() << why;
    for (const auto& [name, picture] : {std::pair{"desktop", desktop}, std::pair{"es", es}}) {
        SCOPED_TRACE(name);
        // Each part is there: the checker's squares and the title's white glyphs.
        const int pixels = picture->width() * picture->height();
        EXPECT_GT(CountNear(*picture, kChecker), pixels / 40);
        EXPECT_GT(CountNear(*picture, Color32(255, 255, 255)), pixels / 500);
        EXPECT_GT(CountNear(*picture, kBackground), pixels / 20);
    }
    const float differing = nba::testing::DifferingFraction(*desktop, *es, kChannelTolerance);
    EXPECT_LE(differing, kMaxDiffering)
        << "kept at " << nba::testing::KeepPicture(*desktop, "ui_desktop").string() << " and "
        << nba::testing::KeepPicture(*es, "ui_es").string();
}

}  // namespace
