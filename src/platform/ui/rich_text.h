#pragma once
// Rich-text markup: <b>bold</b>, <i>italic</i>, <color=#rrggbb> or <color=#rrggbbaa> or
// <color=red>, <size=40>. Text splits into runs of one style. Unknown or unbalanced tags stay as
// plain text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.h"

namespace engine {

struct TextRun {
    std::string text;
    bool bold = false;
    bool italic = false;
    std::optional<Color> color;
    std::optional<float> size;
};

std::vector<TextRun> ParseRichText(std::string_view text);
// The text without its markup.
std::string StripRichText(std::string_view text);
// "#rrggbb", "#rrggbbaa", "#rgb" or a colour name (red, green, blue, white, black, yellow,
// cyan, magenta, grey/gray, orange, purple, brown, lime, clear).
std::optional<Color> ParseColor(std::string_view text);

// UTF-8 to code points; a broken sequence reads as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine
