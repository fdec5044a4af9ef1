#pragma once
// Emits user-interface elements into a Dear ImGui draw list: polygons (optionally textured with
// a sprite) and laid-out text with the interface font. Converts from screen pixels (bottom-left
// origin, y up) to ImGui's display coordinates (top-left origin, y down).
#include <vector>

#include "platform/math/color.h"
#include "platform/math/rect.h"
#include "platform/ui/rect_transform.h"

struct ImDrawList;

namespace engine {

class Sprite;
class Text;
class UiFontAtlas;

class UiPainter {
public:
    // `screen` is the size of the engine's screen, `display` the size ImGui draws to.
    UiPainter(ImDrawList& list, UiFontAtlas& fonts, Vector2 screen, Vector2 display);

    // A fan from points[0] in the element's frame. With a sprite, texture coordinates map
    // `uvFrame` (in the same frame) onto the sprite's rectangle.
    void FillPolygon(const RectLayout& layout, const std::vector<Vector2>& points,
                     const Rect& uvFrame, const Sprite* sprite, Color color);
    void DrawText(const RectLayout& layout, const Text& text, Color color);

    // Screen pixels to ImGui display coordinates.
    Vector2 ToDisplay(Vector2 screen) const;

private:
    ImDrawList& list_;
    UiFontAtlas& fonts_;
    Vector2 screen_, display_;
};

}  // namespace engine
