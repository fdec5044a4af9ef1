/*
 * Turns marked-up text into styled runs and, separately, decodes UTF-8. ParseRichText gathers
 * characters in a pending buffer; each accepted tag flushes that buffer under the old style before
 * the style changes, and a stack remembers the style to go back to. Colour tags take their value
 * from ParseColor. StripRichText joins the runs of the same parse, so the plain text holds exactly
 * the characters that the runs hold.
 */
#include "platform/ui/rich_text.h"

#include <cctype>
#include <charconv>

namespace engine {

namespace {

// Returns -1 for a character that is no hex digit. The cast matters because tolower is undefined
// for negative char values other than EOF.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = char(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

struct Style {
    bool bold = false, italic = false;
    std::optional<Color> color;
    std::optional<float> size;
};

}  // namespace

std::optional<Color> ParseColor(std::string_view text) {
    if (!text.empty() && (text.front() == '"' || text.front() == '\'') && text.size() >= 2)
        text = text.substr(1, text.size() - 2);
    if (text.starts_with('#')) {
        const std::string_view h = text.substr(1);
        if (h.size() != 3 && h.size() != 6 && h.size() != 8) return std::nullopt;
        std::vector<int> digits;
        for (char c : h) {
            const int d = Hex(c);
            if (d < 0) return std::nullopt;
            digits.push_back(d);
        }
        // A single digit runs from 0 to 15, so dividing by 15 maps f to 1: #f80 gives 1, 0.533 and
        // 0.
        if (h.size() == 3) return Color(digits[0] / 15.0f, digits[1] / 15.0f, digits[2] / 15.0f);
        // Two digits make one byte: 80 is 8 * 16 + 0 = 128. Without a fourth pair the alpha is
        // 255.
        auto byte = [&](size_t i) { return uint8_t(digits[i] * 16 + digits[i + 1]); };
        return Color::FromBytes(byte(0), byte(2), byte(4), h.size() == 8 ? byte(6) : 255);
    }
    static const std::pair<const char*, Color> kNames[] = {
        {"red", Color::red()},
        {"green", Color(0, 0.5f, 0)},
        {"lime", Color::green()},
        {"blue", Color::blue()},
        {"white", Color::white()},
        {"black", Color::black()},
        {"yellow", Color(1, 1, 0)},
        {"cyan", Color(0, 1, 1)},
        {"magenta", Color(1, 0, 1)},
        {"grey", Color(0.5f, 0.5f, 0.5f)},
        {"gray", Color(0.5f, 0.5f, 0.5f)},
        {"orange", Color(1, 0.647f, 0)},
        {"purple", Color(0.5f, 0, 0.5f)},
        {"brown", Color(0.647f, 0.165f, 0.165f)},
        {"clear", Color::clear()},
    };
    const std::string name = Lower(text);
    for (const auto& [n, c] : kNames)
        if (name == n) return c;
    return std::nullopt;
}

std::vector<TextRun> ParseRichText(std::string_view text) {
    std::vector<TextRun> runs;
    std::vector<std::pair<std::string, Style>> stack;  // open tags and the style before them
    Style style;
    std::string pending;
    auto flush = [&] {
        if (pending.empty()) return;
        // Neighbours of equal style are joined: an empty pair of bold tags between a and b still
        // leaves the single run ab.
        if (!runs.empty() && runs.back().bold == style.bold && runs.back().italic == style.italic &&
            runs.back().color == style.color && runs.back().size == style.size) {
            runs.back().text += pending;
        } else {
            runs.push_back({pending, style.bold, style.italic, style.color, style.size});
        }
        pending.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            pending += text[i++];
            continue;
        }
        const size_t close = text.find('>', i);
        // Without a '>' ahead no further tag can end, so the rest is plain text.
        if (close == std::string_view::npos) {
            pending += text.substr(i);
            break;
        }
        const std::string_view tag = text.substr(i + 1, close - i - 1);
        bool handled = false;
        if (tag.starts_with('/')) {
            const std::string name = Lower(tag.substr(1));
            // Only the innermost open tag can be closed. With bold and then italic open, a closing
            // bold tag does not match and stays as text.
            if (!stack.empty() && stack.back().first == name) {
                // The pending text belongs to the style inside the tag, so it must go out before
                // the outer style is restored.
                flush();
                style = stack.back().second;
                stack.pop_back();
                handled = true;
            }
        } else {
            const size_t eq = tag.find('=');
            const std::string name = Lower(tag.substr(0, eq));
            const std::string_view value =
                eq == std::string_view::npos ? std::string_view() : tag.substr(eq + 1);
            Style next = style;
            if (name == "b" && eq == std::string_view::npos) {
                next.bold = true;
                handled = true;
            } else if (name == "i" && eq == std::string_view::npos) {
                next.italic = true;
                handled = true;
            } else if (name == "color") {
                if (auto c = ParseColor(value)) {
                    next.color = c;
                    handled = true;
                }
            } else if (name == "size") {
                float s = 0.0f;
                const auto [ptr, ec] =
                    std::from_chars(value.data(), value.data() + value.size(), s);
                // The number must fill the whole value: 40px stops at the p, so that tag stays as
                // text.
                if (ec == std::errc() && ptr == value.data() + value.size() && s > 0.0f) {
                    next.size = s;
                    handled = true;
                }
            }
            if (handled) {
                flush();
                stack.emplace_back(name, style);
                style = next;
            }
        }
        if (handled) {
            i = close + 1;
        } else {
            // Just this one character is consumed, so a real tag further on is still found, even
            // when the '>' found above was its own.
            pending += text[i++];  // the '<' stays as text
        }
    }
    flush();
    return runs;
}

std::string StripRichText(std::string_view text) {
    std::string out;
    for (const TextRun& r : ParseRichText(text)) out += r.text;
    return out;
}

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The high bits of the lead byte tell how many continuation bytes follow; -1 marks a byte
        // that cannot start a sequence.
        const int extra = c < 0x80           ? 0
                          : (c >> 5) == 0x6  ? 1
                          : (c >> 4) == 0xE  ? 2
                          : (c >> 3) == 0x1E ? 3
                                             : -1;
        if (extra < 0 || i + size_t(extra) >= s.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The mask keeps the 5, 4 or 3 payload bits of a lead byte with 1, 2 or 3 followers. The
        // bytes C3 A9 give 3, then 3 * 64 + 41 = 233, which is é.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + size_t(k)]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            // Skipping one byte instead of the whole sequence keeps a valid character that follows
            // a broken lead byte.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

}  // namespace engine
