#pragma once
// A text: UTF-8 (Chinese included), a font size in canvas units, a colour, an alignment inside
// its rectangle, wrapping at the rectangle's width, and rich-text markup when enabled.
#include <string>
#include <vector>

#include "platform/ui/graphic.h"
#include "platform/ui/rich_text.h"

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

    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
    bool supportRichText = true;

    // The styled runs as drawn (one plain run without rich text).
    std::vector<TextRun> runs() const;
    // The text without markup.
    std::string displayText() const;

    void Draw(UiPainter& painter, const RectLayout& layout, float alpha) const override;

    // Every live text, so the font can hold the glyphs they need; the version rises whenever
    // one changes.
    static const std::vector<const Text*>& All();
    static uint64_t allVersion();

private:
    std::string text_;
};

// A label with rich-text markup (bold, colour, size tags), as the heads-up display and menus
// use.
class RichTextLabel : public Text {
public:
    RichTextLabel();
};

}  // namespace engine
