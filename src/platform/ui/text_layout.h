#pragma once
// Breaks styled runs into lines: at line feeds, and where a line would pass the width: after the
// last space, or after any CJK character (Chinese has no spaces), or else before the glyph that
// does not fit.
#include <functional>
#include <vector>

#include "platform/ui/rich_text.h"

namespace engine {

struct LaidGlyph {
    char32_t codepoint;
    float x;  // from the line's start
    float advance;
    int run;  // index into the runs
};

struct LaidLine {
    std::vector<LaidGlyph> glyphs;
    float width = 0.0f;
};

// Advance of a code point at a font size.
using GlyphAdvance = std::function<float(char32_t codepoint, float size)>;

// `maxWidth` <= 0 never wraps.
std::vector<LaidLine> LayoutText(const std::vector<TextRun>& runs, float fontSize, float maxWidth,
                                 const GlyphAdvance& advance);

}  // namespace engine
