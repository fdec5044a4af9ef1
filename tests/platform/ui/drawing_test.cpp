// Drawing through Dear ImGui without a window: the draw list receives what the widgets show.
#include <gtest/gtest.h>
#include <imgui.h>

#include <functional>

#include "platform/render/overlay_pass.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_font_atlas.h"
#include "platform/ui/ui_overlay.h"
#include "platform/ui/ui_painter.h"
#include "ui_test_fixture.h"

namespace nba::testing {
namespace {

using engine::Vector2;

// An ImGui frame on a display the size of the screen, with nothing behind it.
class DrawingTest : public UiFixture {
protected:
    void SetUp() override {
        // The world comes first and the ImGui context second; TearDown undoes them in reverse.
        UiFixture::SetUp();
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        // No window backend fills these in, and ImGui needs a display size and a time step before
        // a frame can start.
        io.DisplaySize = ImVec2(1920, 1080);
        io.DeltaTime = 1.0f / 60.0f;
        io.IniFilename = nullptr;  // leave no settings file behind
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        // Asking for the pixels builds the default font atlas, a job the renderer backend normally
        // does before the first frame. The pixels themselves are not used.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    }
    void TearDown() override {
        ImGui::DestroyContext();
        UiFixture::TearDown();
    }
    // Draws the world's overlay in a fresh frame; the background list holds the result.
    ImDrawList& DrawFrame() {
        ImGui::NewFrame();
        for (engine::OverlayPass* p : engine::OverlayPass::Passes())
            if (auto* ui = dynamic_cast<engine::UiOverlay*>(p)) ui->Draw();
        // The list belongs to ImGui and keeps its contents only until the next frame begins, so
        // callers must read it before calling DrawFrame again.
        ImDrawList& list = *ImGui::GetBackgroundDrawList();
        ImGui::EndFrame();
        return list;
    }
};

TEST_F(DrawingTest, AHalfFilledBarCoversHalfItsWidthOnTheDisplay) {
    auto& bar = AddImage("Bar", {500, 100}, {200, 20});
    bar.set_type(engine::Image::Type::Filled);
    bar.set_fillMethod(engine::Image::FillMethod::Horizontal);
    bar.set_fillAmount(0.5f);
    bar.set_color(engine::Color::red());
    step();
    ImDrawList& list = DrawFrame();
    // One plain quad, so the unfilled half adds no vertices.
    ASSERT_EQ(list.VtxBuffer.Size, 4);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const ImDrawVert& v : list.VtxBuffer) {
        minX = std::min(minX, v.pos.x);
        maxX = std::max(maxX, v.pos.x);
        minY = std::min(minY, v.pos.y);
        maxY = std::max(maxY, v.pos.y);
        EXPECT_EQ(v.col, IM_COL32(255, 0, 0, 255));
    }
    // The bar is 200 wide around x = 500, so it spans 400 to 600; filled to 0.5 from the left it
    // ends at 500. Its canvas y of 90 to 110 turns into 970 to 990 on the display.
    EXPECT_FLOAT_EQ(minX, 400.0f);
    EXPECT_FLOAT_EQ(maxX, 500.0f);
    EXPECT_FLOAT_EQ(minY, 1080.0f - 110.0f) << "display y runs down";
    EXPECT_FLOAT_EQ(maxY, 1080.0f - 90.0f);
}

TEST_F(DrawingTest, HiddenAndTransparentElementsDrawNothing) {
    auto& image = AddImage("Image", {500, 100}, {200, 20});
    // Two separate ways to be invisible: "Inside" is active but sits in a group of zero opacity,
    // while "Image" is switched off itself.
    engine::GameObject& faded = Element("Faded", {900, 500}, {200, 200});
    faded.AddComponent<engine::CanvasGroup>().set_alpha(0.0f);
    AddImage("Inside", {100, 100}, {50, 50}, &faded.transform());
    image.gameObject().SetActive(false);
    step();
    EXPECT_EQ(DrawFrame().VtxBuffer.Size, 0);
}

TEST_F(DrawingTest, ChineseTextIsDrawnWithTheSystemFont) {
    auto& text = Element("Label", {960, 540}, {800, 200}).AddComponent<engine::Text>();
    text.set_text("你共击败了<b>3</b>个");
    text.set_fontSize(40);
    text.set_alignment(engine::TextAnchor::MiddleCenter);
    step();
    ImDrawList& list = DrawFrame();
    engine::UiOverlay* ui = nullptr;
    for (engine::OverlayPass* p : engine::OverlayPass::Passes())
        if (auto* o = dynamic_cast<engine::UiOverlay*>(p)) ui = o;
    ASSERT_NE(ui, nullptr);
    // The fallback font has no Chinese glyphs, so the vertex count below could not hold with it.
    if (ui->fonts().usingFallback()) GTEST_SKIP() << "the system font is not installed";
    EXPECT_TRUE(ui->fonts().HasGlyph(U'击'));
    EXPECT_TRUE(ui->fonts().HasGlyph(U'败'));
    // Seven glyphs, the bold one twice, four vertices each.
    EXPECT_EQ(list.VtxBuffer.Size, (7 + 1) * 4);
    float minX = 1e9f, maxX = -1e9f;
    for (const ImDrawVert& v : list.VtxBuffer) {
        minX = std::min(minX, v.pos.x);
        maxX = std::max(maxX, v.pos.x);
    }
    EXPECT_NEAR((minX + maxX) * 0.5f, 960.0f, 20.0f) << "centred";
    // Taken after the first frame, which already built the atlas for this text, so the next frame
    // must leave the count alone.
    const int rebuilds = ui->fonts().rebuilds();
    DrawFrame();
    EXPECT_EQ(ui->fonts().rebuilds(), rebuilds) << "no rebuild without new characters";
    text.set_text("时间到");
    DrawFrame();
    // The new text brings several new characters, yet they cost one rebuild together, and it
    // happens within the same DrawFrame.
    EXPECT_EQ(ui->fonts().rebuilds(), rebuilds + 1);
    EXPECT_TRUE(ui->fonts().HasGlyph(U'间'));
}

// Laying out is the costly part of a text (a long native reply took seconds), so a text is laid
// out again only when something that shapes it changed.
TEST_F(DrawingTest, ATextIsLaidOutAgainOnlyWhenItChanged) {
    auto& text = Element("Label", {960, 540}, {800, 200}).AddComponent<engine::Text>();
    text.set_text("你共击败了<b>3</b>个 and some words");
    int measured = 0;
    // Stands in for a real font: each character is half its size wide, and the counter shows
    // whether a layout ran. It stays at zero when the stored lines are reused.
    const engine::GlyphAdvance advance = [&measured](char32_t, float size) {
        ++measured;
        return size * 0.5f;
    };
    int font = 0;
    int builds = 0;
    float width = 300.0f;
    // The lambda captures width and builds by reference, so the changes in the table below that
    // alter them reach the next call. The two ints, font and otherFont, serve as different fonts
    // by their addresses.
    const auto layOut = [&] { return text.LaidOut(width, advance, &font, builds).lines.size(); };
    const size_t lines = layOut();
    EXPECT_GT(measured, 0);
    struct Change {
        const char* what;
        std::function<void()> apply;
        bool laysOut;
    };
    int otherFont = 0;
    // The changes add up from row to row and are never undone. Colour is only applied when drawing
    // and does not move a glyph, so it must not cause a new layout.
    const Change changes[] = {
        {"nothing", [] {}, false},
        {"the same text again", [&] { text.set_text(text.text()); }, false},
        {"the colour", [&] { text.set_color(engine::Color::red()); }, false},
        {"the text", [&] { text.set_text("时间到"); }, true},
        {"the font size", [&] { text.set_fontSize(40); }, true},
        {"the style", [&] { text.set_fontStyle(engine::FontStyle::Bold); }, true},
        {"rich text off", [&] { text.set_supportRichText(false); }, true},
        {"the width", [&] { width = 120.0f; }, true},
        {"a rebuilt font", [&] { ++builds; }, true},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        // Brings the stored layout up to date with the previous row, so the count after the reset
        // belongs to this change alone.
        layOut();
        c.apply();
        measured = 0;
        layOut();
        EXPECT_EQ(measured > 0, c.laysOut);
    }
    // Settles the last change of the table first; after that only the font's address differs.
    layOut();
    measured = 0;
    text.LaidOut(width, advance, &otherFont, builds);
    EXPECT_GT(measured, 0) << "another font lays out again";
    EXPECT_GT(lines, 0u);
}

TEST_F(DrawingTest, AMissingFontFallsBackWithAnError) {
    // Require names the characters wanted and Prepare does the loading, so the error shows up
    // there. The fallback still gives a usable font with Latin letters, and HasGlyph reports
    // honestly that the Chinese one is absent.
    engine::UiFontAtlas fonts("/nonexistent/font.ttf", 32.0f);
    fonts.Require("击");
    fonts.Prepare();
    EXPECT_TRUE(fonts.usingFallback());
    EXPECT_NE(fonts.font(), nullptr);
    EXPECT_FALSE(fonts.HasGlyph(U'击'));
    EXPECT_TRUE(fonts.HasGlyph(U'A'));
    EXPECT_TRUE(logged(engine::LogType::Error, "cannot be loaded"));
}

}  // namespace
}  // namespace nba::testing
