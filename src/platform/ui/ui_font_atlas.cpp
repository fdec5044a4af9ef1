/*
 * Keeps an ImGui atlas filled with the characters that live texts use. Prepare gathers them when
 * the texts' version moves, Require marks the atlas dirty for a character the font lacks, and
 * Build rasterises the whole set again and copies it to a texture. The wanted set only grows, so
 * earlier characters survive a rebuild. A rebuild replaces the ImFont, so pointers from font()
 * must not be kept across Prepare.
 */
#include "platform/ui/ui_font_atlas.h"

#include <imgui.h>

#include <cstring>
#include <filesystem>

#include "platform/core/log.h"
#include "platform/render/texture_2d.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text.h"

namespace engine {

UiFontAtlas::UiFontAtlas(std::string path, float pixelSize)
    : path_(std::move(path)), pixelSize_(pixelSize), atlas_(std::make_unique<ImFontAtlas>()) {}

UiFontAtlas::~UiFontAtlas() = default;

void UiFontAtlas::Require(std::string_view text) {
    for (char32_t c : DecodeUtf8(text)) {
        // ImGui keeps 16-bit characters; beyond that nothing can be drawn.
        if (c < 0x20 || c > 0xFFFF) continue;
        // Only a character's first request can mark the atlas dirty, so one that the face does not
        // contain cannot cause a rebuild every frame.
        if (wanted_.insert(c).second && !HasGlyph(c)) dirty_ = true;
    }
}

bool UiFontAtlas::HasGlyph(char32_t c) const {
    return font_ && c <= 0xFFFF && font_->FindGlyphNoFallback(ImWchar(c)) != nullptr;
}

void* UiFontAtlas::textureId() const {
    return atlas_->TexID;
}

void UiFontAtlas::Prepare() {
    if (seenTexts_ != Text::allVersion()) {
        seenTexts_ = Text::allVersion();
        for (const Text* t : Text::All()) Require(t->displayText());
    }
    if (dirty_ || !font_) Build();
    // The GPU copy appears once a device exists (the windowed host).
    if (texture_ && !atlas_->TexID) atlas_->SetTexID(texture_->GetNativeTexturePtr());
}

void UiFontAtlas::Build() {
    dirty_ = false;
    ++rebuilds_;
    atlas_->Clear();
    font_ = nullptr;
    ImFontGlyphRangesBuilder builder;
    builder.AddRanges(atlas_->GetGlyphRangesDefault());
    for (char32_t c : wanted_) builder.AddChar(ImWchar(c));
    ImVector<ImWchar> ranges;
    builder.BuildRanges(&ranges);

    std::error_code ec;
    fallback_ = !std::filesystem::is_regular_file(path_, ec);
    if (!fallback_) {
        ImFontConfig config;
        config.OversampleH = 1;  // one size, scaled when drawn: keep the atlas small
        config.OversampleV = 1;
        font_ = atlas_->AddFontFromFileTTF(path_.c_str(), pixelSize_, &config, ranges.Data);
        // ImGui keeps a pointer to the glyph ranges, not a copy, so the atlas has to be built
        // while `ranges` is alive. A failure to load or to build leads to the built-in font.
        if (font_ && !atlas_->Build()) font_ = nullptr;
        fallback_ = font_ == nullptr;
    }
    if (fallback_) {
        Debug::LogError("User interface font '" + path_ +
                        "' cannot be loaded; using the built-in font "
                        "(no Chinese characters).");
        atlas_->Clear();
        font_ = atlas_->AddFontDefault();
        atlas_->Build();
    }
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    atlas_->GetTexDataAsRGBA32(&pixels, &w, &h);
    // The pixels belong to the atlas, so they are copied out; the copy relies on Color32 being
    // four bytes in RGBA order.
    std::vector<Color32> data(size_t(w) * size_t(h));
    std::memcpy(data.data(), pixels, data.size() * sizeof(Color32));
    // Row 0 of the atlas goes to texture row 0, where ImGui's texture coordinates expect it.
    texture_ = Texture2D::Create(w, h, std::move(data));
    texture_->set_name("UI font atlas");
    atlas_->SetTexID(texture_->GetNativeTexturePtr());
}

}  // namespace engine
