/*
 * Writes polygons and text into an ImGui draw list. Points start in an element's local canvas
 * units, pass through the layout's toScreen transform to screen pixels, and then through ToDisplay
 * to ImGui coordinates. DrawText takes its lines from the layout kept by the Text and adds only
 * position, colour and scale. Each pushed texture is popped again, so the list's texture stack
 * ends as it began.
 */
#include "platform/ui/ui_painter.h"

#include <imgui.h>

#include <algorithm>
#include <span>

#include "platform/render/sprite.h"
#include "platform/render/texture_2d.h"
#include "platform/ui/text.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/ui_font_atlas.h"

namespace engine {

namespace {
ImU32 ToImColor(Color c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, std::clamp(c.a, 0.0f, 1.0f)));
}
}  // namespace

UiPainter::UiPainter(ImDrawList& list, UiFontAtlas& fonts, Vector2 screen, Vector2 display)
    : list_(list), fonts_(fonts), screen_(screen), display_(display) {}

Vector2 UiPainter::ToDisplay(Vector2 p) const {
    // The lower bound of 1 avoids dividing by an empty screen's size. For a 1920x1080 screen on a
    // 960x540 display, (100, 1080) becomes (50, 0).
    const Vector2 s = display_ / glm::max(screen_, Vector2(1.0f));
    return {p.x * s.x, (screen_.y - p.y) * s.y};
}

void UiPainter::FillPolygon(const RectLayout& layout, const std::vector<Vector2>& points,
                            const Rect& uvFrame, const Sprite* sprite, Color color) {
    if (points.size() < 3 || color.a <= 0.0f) return;
    void* texture = nullptr;
    Rect uv;
    if (sprite && sprite->texture()) {
        texture = sprite->texture()->GetNativeTexturePtr();
        uv = sprite->uvRect();
    }
    // Without a sprite, vertices sample this white texel, so the vertex colour comes out
    // unchanged.
    const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
    if (texture) list_.PushTextureID(texture);
    const ImU32 col = ToImColor(color);
    const int n = int(points.size());
    // The reservation must match what is written below: five points make three triangles, so 9
    // indices and 5 vertices. The triangles are (0,1,2), (0,2,3) and (0,3,4), so the outline must
    // be one that a fan from its first point can fill.
    list_.PrimReserve((n - 2) * 3, n);
    const auto base = ImDrawIdx(list_._VtxCurrentIdx);
    for (int i = 1; i + 1 < n; ++i) {
        list_.PrimWriteIdx(base);
        list_.PrimWriteIdx(ImDrawIdx(base + i));
        list_.PrimWriteIdx(ImDrawIdx(base + i + 1));
    }
    for (const Vector2& p : points) {
        const Vector2 d = ToDisplay(layout.toScreen.Apply(p));
        ImVec2 t = white;
        if (texture && uvFrame.width > 0.0f && uvFrame.height > 0.0f) {
            // Texture v runs up like the screen; display y runs down.
            const float fu = (p.x - uvFrame.x) / uvFrame.width;
            const float fv = (p.y - uvFrame.y) / uvFrame.height;
            t = ImVec2(uv.x + fu * uv.width, uv.y + fv * uv.height);
        }
        list_.PrimWriteVtx(ImVec2(d.x, d.y), t, col);
    }
    if (texture) list_.PopTextureID();
}

void UiPainter::DrawText(const RectLayout& layout, const Text& text, Color color) {
    ImFont* font = fonts_.font();
    if (!font || color.a <= 0.0f) return;
    const float base = float(std::max(text.fontSize(), 1));
    const Rect& r = layout.local;
    const float wrap = text.horizontalOverflow() == HorizontalWrapMode::Wrap ? r.width : 0.0f;
    // Swaps in the same '?' as the drawing loop, or measured widths and drawn glyphs would
    // disagree. An advance of 24 in a 48-pixel font becomes 7 at size 14.
    const auto advance = [font](char32_t c, float size) {
        return font->GetCharAdvance(ImWchar(c <= 0xFFFF ? c : U'?')) * size / font->FontSize;
    };
    const Text::Layout& laid = text.LaidOut(wrap, advance, font, fonts_.rebuilds());
    const auto& runs = laid.runs;
    // The line pitch follows the text's own size, so a larger size tag does not push lines apart.
    const float lineHeight = base * text.lineSpacing();
    size_t shown = laid.lines.size();
    // A height of 50 with 14-unit lines shows 3. The small addition keeps an exact fit from
    // rounding down to one line fewer, and at least one line stays visible. The clamp needs a
    // non-empty layout, which LayoutText provides.
    if (text.verticalOverflow() == VerticalWrapMode::Truncate && lineHeight > 0.0f)
        shown = std::clamp(size_t(r.height / lineHeight + 1e-3f), size_t(1), shown);
    const std::span<const LaidLine> lines(laid.lines.data(), shown);
    const float total = lineHeight * float(lines.size());
    // Relies on the order of TextAnchor, three columns to a row: MiddleRight is 5, giving row 1
    // and column 2.
    const int a = int(text.alignment());
    const int row = a / 3, column = a % 3;
    float top = r.yMax();  // canvas units, y up
    if (row == 1) top = r.center().y + total * 0.5f;
    if (row == 2) top = r.y + total;

    const void* texture = fonts_.textureId();
    if (texture) list_.PushTextureID(const_cast<void*>(texture));
    // Converts canvas units to display pixels: a canvas scale of 2 on a 1080-high screen shown 540
    // high gives 1.
    const float pixels = layout.toScreen.scale.y * display_.y / std::max(screen_.y, 1.0f);
    for (size_t li = 0; li < lines.size(); ++li) {
        const LaidLine& line = lines[li];
        float left = r.x;
        if (column == 1) left = r.center().x - line.width * 0.5f;
        if (column == 2) left = r.xMax() - line.width;
        const float y = top - lineHeight * float(li);
        for (const LaidGlyph& g : line.glyphs) {
            const TextRun& run = runs[size_t(g.run)];
            const float size = run.size.value_or(base);
            // A colour tag replaces the text's colour, but its alpha is still multiplied by the
            // text's, so fading affects tagged runs too.
            Color c = run.color
                          ? Color(run.color->r, run.color->g, run.color->b, run.color->a * color.a)
                          : color;
            const Vector2 at = ToDisplay(layout.toScreen.Apply({left + g.x, y}));
            const ImU32 col = ToImColor(c);
            const ImWchar ch = ImWchar(g.codepoint <= 0xFFFF ? g.codepoint : U'?');
            font->RenderChar(&list_, size * pixels, ImVec2(at.x, at.y), col, ch);
            // Bold as a second pass a pixel over: the face has no bold of its own.
            if (run.bold)
                font->RenderChar(&list_, size * pixels, ImVec2(at.x + 1.0f, at.y), col, ch);
        }
    }
    if (texture) list_.PopTextureID();
}

}  // namespace engine
