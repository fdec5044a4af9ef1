#pragma once
// A text: UTF-8 (Chinese included), a font size in canvas units, a colour, an alignment inside
// its rectangle, wrapping at the rectangle's width, and rich-text markup when enabled.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/graphic.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text_layout.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class Text : public Graphic {
public:
    Text();
    ~Text() override;

    const std::string& text() const { return text_; }
    void set_text(std::string text);

    int fontSize() const { return fontSize_; }
    void set_fontSize(int fontSize) { fontSize_ = fontSize; }
    FontStyle fontStyle() const { return fontStyle_; }
    void set_fontStyle(FontStyle fontStyle) { fontStyle_ = fontStyle; }
    TextAnchor alignment() const { return alignment_; }
    void set_alignment(TextAnchor alignment) { alignment_ = alignment; }
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void set_horizontalOverflow(HorizontalWrapMode horizontalOverflow) {
        horizontalOverflow_ = horizontalOverflow;
    }
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void set_verticalOverflow(VerticalWrapMode verticalOverflow) {
        verticalOverflow_ = verticalOverflow;
    }
    float lineSpacing() const { return lineSpacing_; }
    void set_lineSpacing(float lineSpacing) { lineSpacing_ = lineSpacing; }
    bool supportRichText() const { return supportRichText_; }
    void set_supportRichText(bool supportRichText) { supportRichText_ = supportRichText; }

    // The styled runs as drawn (one plain run without rich text).
    std::vector<TextRun> runs() const;
    // The text without markup.
    std::string displayText() const;

    // The styled runs and their lines at `wrapWidth` (0: no wrapping) with a font's advances.
    // Kept between frames: laid out again only when the text, its size, style or markup, the
    // width or the font (`font`, rebuilt `fontBuilds` times) changed, so a long text costs its
    // layout once.
    struct Layout {
        std::vector<TextRun> runs;
        std::vector<LaidLine> lines;
    };
    const Layout& LaidOut(float wrapWidth, const GlyphAdvance& advance, const void* font,
                          int fontBuilds) const;

    void Draw(UiPainter& painter, const RectLayout& layout, float alpha) const override;

    // Every live text, so the font can hold the glyphs they need; the version rises whenever
    // one changes.
    static const std::vector<const Text*>& All();
    static uint64_t allVersion();

private:
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    float lineSpacing_ = 1.0f;
    bool supportRichText_ = true;

    // What the kept layout was made from.
    struct LayoutKey {
        uint64_t textVersion = 0;
        int fontSize = 0;
        FontStyle fontStyle = FontStyle::Normal;
        bool richText = false;
        float wrapWidth = 0.0f;
        const void* font = nullptr;
        int fontBuilds = 0;
        bool operator==(const LayoutKey&) const = default;
    };

    std::string text_;
    uint64_t textVersion_ = 1;
    mutable std::optional<LayoutKey> layoutKey_;
    mutable Layout layout_;
};

// A label with rich-text markup (bold, colour, size tags), as the heads-up display and menus
// use.
class RichTextLabel : public Text {
public:
    RichTextLabel();
};

}  // namespace engine
