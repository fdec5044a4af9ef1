/*
 * Lays out text in one greedy pass: each code point joins the last line, and when it would pass
 * the width, the glyphs after the latest break point move to a new line first. The result has at
 * least one line, even for empty input. Each glyph keeps its run's index, so style can be looked
 * up when drawing.
 */
#include "platform/ui/text_layout.h"

namespace engine {

namespace {
bool BreaksAfter(char32_t c) {
    return c == U' ' || c >= 0x2E80;
}
}  // namespace

std::vector<LaidLine> LayoutText(const std::vector<TextRun>& runs, float fontSize, float maxWidth,
                                 const GlyphAdvance& advance) {
    std::vector<LaidLine> lines(1);
    int breakAt = -1;  // glyph index in the current line after which it may break
    auto relayout = [](LaidLine& line) {
        float x = 0.0f;
        for (LaidGlyph& g : line.glyphs) {
            g.x = x;
            x += g.advance;
        }
        line.width = x;
    };
    for (size_t r = 0; r < runs.size(); ++r) {
        const float size = runs[r].size.value_or(fontSize);
        for (char32_t c : DecodeUtf8(runs[r].text)) {
            if (c == U'\r') continue;
            if (c == U'\n') {
                lines.emplace_back();
                breakAt = -1;
                continue;
            }
            LaidLine* line = &lines.back();
            const float w = advance(c, size);
            // An empty line takes any glyph, however wide, and a space may hang past the edge
            // instead of starting a line. With width 50 and 10-unit glyphs, "ab cde" overflows at
            // "e": "cd" is carried over, the first line shrinks to "ab" (20), and "e" lands at x
            // 20.
            if (maxWidth > 0.0f && !line->glyphs.empty() && line->width + w > maxWidth &&
                c != U' ') {
                LaidLine next;
                // Carry the glyphs after the last break opportunity; without one, break here.
                if (breakAt >= 0 && breakAt + 1 < int(line->glyphs.size())) {
                    next.glyphs.assign(line->glyphs.begin() + breakAt + 1, line->glyphs.end());
                    line->glyphs.resize(size_t(breakAt) + 1);
                }
                // A space at the end of a broken line takes no room.
                while (!line->glyphs.empty() && line->glyphs.back().codepoint == U' ')
                    line->glyphs.pop_back();
                relayout(*line);
                relayout(next);
                lines.push_back(std::move(next));
                line = &lines.back();
                breakAt = -1;
                for (size_t i = 0; i < line->glyphs.size(); ++i)
                    if (BreaksAfter(line->glyphs[i].codepoint)) breakAt = int(i);
            }
            line->glyphs.push_back({c, line->width, w, int(r)});
            line->width += w;
            if (BreaksAfter(c)) breakAt = int(line->glyphs.size()) - 1;
        }
    }
    return lines;
}

}  // namespace engine
