#pragma once
// The interface font: one TrueType face (by default the system's WenQuanYi Micro Hei, which
// holds the Chinese texts) rasterised by Dear ImGui into an atlas of its own. The atlas holds
// Latin text and every character of the live Text components, and is rebuilt when a text
// needs a character it lacks. A missing font file is logged and ImGui's built-in font is used.
#include <memory>
#include <set>
#include <string>
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace engine {

class Text;
class Texture2D;

class UiFontAtlas {
public:
#ifdef __ANDROID__
    // Android's own face with the Chinese characters (in every release since 7.0).
    static constexpr const char* kDefaultFontPath = "/system/fonts/NotoSansCJK-Regular.ttc";
#else
    static constexpr const char* kDefaultFontPath =
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
#endif

    explicit UiFontAtlas(std::string path = kDefaultFontPath, float pixelSize = 48.0f);
    ~UiFontAtlas();
    UiFontAtlas(const UiFontAtlas&) = delete;
    UiFontAtlas& operator=(const UiFontAtlas&) = delete;

    // Makes sure the characters of every live text are in the atlas (rebuilding if not).
    void Prepare();
    // Adds the characters of `text` to those the atlas must hold.
    void Require(std::string_view text);

    ImFont* font() const {
        return font_;
    }
    // The atlas texture for drawing (null without a GPU device).
    void* textureId() const;
    float pixelSize() const {
        return pixelSize_;
    }
    bool usingFallback() const {
        return fallback_;
    }
    bool HasGlyph(char32_t c) const;
    int rebuilds() const {
        return rebuilds_;
    }

private:
    void Build();

    std::string path_;
    float pixelSize_;
    std::unique_ptr<ImFontAtlas> atlas_;
    ImFont* font_ = nullptr;
    std::shared_ptr<Texture2D> texture_;
    std::set<char32_t> wanted_;
    bool dirty_ = true;
    bool fallback_ = false;
    uint64_t seenTexts_ = 0;
    int rebuilds_ = 0;
};

}  // namespace engine
