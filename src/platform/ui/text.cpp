/*
 * Holds the text of a label, splits it into styled runs and keeps its last line layout. Living
 * texts are listed in one registry, and a shared version number rises when a text is created,
 * destroyed or given different content, so a reader can compare numbers instead of strings. Each
 * text also counts its own changes, which LaidOut uses to tell whether its layout still holds.
 */
#include "platform/ui/text.h"

#include <algorithm>

#include "platform/ui/ui_painter.h"

namespace engine {

namespace {
std::vector<const Text*>& Registry() {
    static std::vector<const Text*> texts;
    return texts;
}
uint64_t g_version = 1;
}  // namespace

Text::Text() {
    Registry().push_back(this);
    ++g_version;
}

Text::~Text() {
    std::erase(Registry(), this);
    ++g_version;
}

void Text::set_text(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    ++textVersion_;
    ++g_version;
}

std::vector<TextRun> Text::runs() const {
    std::vector<TextRun> out;
    if (supportRichText_) {
        out = ParseRichText(text_);
    } else {
        out.emplace_back();
        out.back().text = text_;
    }
    const bool bold = fontStyle_ == FontStyle::Bold || fontStyle_ == FontStyle::BoldAndItalic;
    const bool italic = fontStyle_ == FontStyle::Italic || fontStyle_ == FontStyle::BoldAndItalic;
    for (TextRun& r : out) {
        // The component's style is added to the markup, so a closing bold tag cannot turn off a
        // bold fontStyle.
        r.bold = r.bold || bold;
        r.italic = r.italic || italic;
    }
    return out;
}

std::string Text::displayText() const {
    return supportRichText_ ? StripRichText(text_) : text_;
}

const Text::Layout& Text::LaidOut(float wrapWidth, const GlyphAdvance& advance, const void* font,
                                  int fontBuilds) const {
    const LayoutKey key{textVersion_, fontSize_, fontStyle_, supportRichText_,
                        wrapWidth,    font,      fontBuilds};
    // A single layout is kept and overwritten in place, so the returned reference shows the new
    // content after a call with another key. The advance function is not part of the key: it must
    // give the same widths for the same font, fontBuilds and style.
    if (layoutKey_ == key) return layout_;
    layout_.runs = runs();
    layout_.lines = LayoutText(layout_.runs, float(std::max(fontSize_, 1)), wrapWidth, advance);
    layoutKey_ = key;
    return layout_;
}

void Text::Draw(UiPainter& painter, const RectLayout& layout, float alpha) const {
    if (text_.empty()) return;
    painter.DrawText(layout, *this, DrawColor(alpha));
}

const std::vector<const Text*>& Text::All() {
    return Registry();
}
uint64_t Text::allVersion() {
    return g_version;
}

RichTextLabel::RichTextLabel() {
    set_supportRichText(true);
    set_fontSize(36);
}

}  // namespace engine
