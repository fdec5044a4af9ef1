/*
 * Draws sprites from rectangles and discs on an in-memory pixel canvas, later shapes covering
 * earlier ones. Map and weapon pictures are kept in static maps by the requested number, the coin
 * in a static of its own, so a repeat call returns the same sprite. The canvas gives up its pixels
 * when it becomes a sprite, so each drawing ends there.
 */
#include "content/pictures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "platform/render/color32.h"
#include "platform/render/sprite.h"
#include "platform/render/texture_2d.h"

using namespace engine;

namespace content {

namespace {

// A small canvas of pixels, y up, with the shapes the pictures are made of.
class Pixels {
public:
    Pixels(int w, int h, Color32 fill) : w_(w), h_(h), data_(size_t(w * h), fill) {}
    // Covers x0 to x1 - 1 and y0 to y1 - 1, clipped to the canvas, so shapes may hang over an
    // edge.
    void Rect(int x0, int y0, int x1, int y1, Color32 c) {
        for (int y = std::max(y0, 0); y < std::min(y1, h_); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, w_); ++x) data_[size_t(y * w_ + x)] = c;
    }
    // Goes through Rect one pixel at a time to get its clipping.
    void Disc(int cx, int cy, int r, Color32 c) {
        for (int y = cy - r; y <= cy + r; ++y)
            for (int x = cx - r; x <= cx + r; ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) Rect(x, y, x + 1, y + 1, c);
    }
    // Callable on an expiring canvas alone, since it moves the pixels out.
    std::shared_ptr<engine::Sprite> ToSprite() && {
        return Sprite::Create(Texture2D::Create(w_, h_, std::move(data_)));
    }

private:
    int w_, h_;
    std::vector<Color32> data_;
};

Color32 Shade(Color32 c, float k) {
    // Clamps before the cast, so a factor above 1 saturates at 255 instead of wrapping.
    auto f = [k](uint8_t v) { return uint8_t(std::clamp(float(v) * k, 0.0f, 255.0f)); };
    return Color32(f(c.r), f(c.g), f(c.b), c.a);
}

// Seen from above: a ground colour, blocks in rows, and a road or aisle through them.
std::shared_ptr<engine::Sprite> DrawMap(Color32 ground, Color32 block, Color32 path, int rows,
                                        int columns, bool ring) {
    constexpr int kW = 192, kH = 108;
    Pixels p(kW, kH, ground);
    // Whole-number cells: 3 columns give 64 pixels each, with the first block from 6 to 58. Five
    // columns give 38 each, leaving the last 2 pixels as ground.
    const int cellW = kW / columns, cellH = kH / rows;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const Color32 tone = Shade(block, 0.8f + 0.1f * float((r + c) % 3));
            p.Rect(c * cellW + 6, r * cellH + 6, (c + 1) * cellW - 6, (r + 1) * cellH - 6, tone);
        }
    }
    // Drawn after the blocks, so the crossing paths cut through a block in the way. With 2 rows
    // the horizontal one, 49 to 59, fits the gap between blocks at 48 and 60.
    p.Rect(0, kH / 2 - 5, kW, kH / 2 + 5, path);
    p.Rect(kW / 2 - 5, 0, kW / 2 + 5, kH, path);
    if (ring) {
        p.Rect(0, 0, kW, 4, path);
        p.Rect(0, kH - 4, kW, kH, path);
    }
    return std::move(p).ToSprite();
}

}  // namespace

std::shared_ptr<engine::Sprite> MapPicture(int map) {
    static std::map<int, std::shared_ptr<engine::Sprite>> pictures;
    auto& picture = pictures[map];
    if (picture) return picture;
    switch (map) {
        case 0:  // town block: houses in green, grey streets
            picture =
                DrawMap({90, 140, 80, 255}, {190, 120, 90, 255}, {110, 110, 115, 255}, 2, 3, true);
            break;
        case 1:  // office floor: desks on a blue carpet
            picture = DrawMap({70, 90, 140, 255}, {200, 200, 190, 255}, {160, 160, 170, 255}, 3, 5,
                              false);
            break;
        case 2:  // warehouse: crates and racks on concrete
            picture = DrawMap({150, 145, 135, 255}, {170, 120, 60, 255}, {220, 190, 40, 255}, 2, 6,
                              false);
            break;
        default:  // sandbox and portal maps: open ground
            // Map 3 gets red 60, map 4 gets 90 and map 5 gets 120; then the cycle repeats.
            picture = DrawMap({uint8_t(60 + 30 * (map % 3)), 80, 120, 255}, {220, 220, 230, 255},
                              {250, 160, 40, 255}, 1, 2, true);
            break;
    }
    return picture;
}

std::shared_ptr<engine::Sprite> WeaponIcon(int weaponId) {
    static std::map<int, std::shared_ptr<engine::Sprite>> icons;
    auto& icon = icons[weaponId];
    if (icon) return icon;
    constexpr int kW = 128, kH = 64;
    Pixels p(kW, kH, Color32(0, 0, 0, 0));
    const Color32 metal = Shade(Color32(80, 85, 95, 255), 0.9f + 0.05f * float(weaponId % 5));
    const Color32 wood(120, 80, 45, 255);
    // Longer barrels and stocks for the heavier weapons further down the catalogue.
    const int barrel = 30 + 4 * (weaponId % 20);
    const int bodyX = 20, bodyY = 30;
    p.Rect(bodyX, bodyY, bodyX + 36, bodyY + 14, metal);
    // Starts at x = 56 and is cut at 126. Weapon 4 has a barrel of 46 ending at 102; weapon 10,
    // with 70, is the first to reach the cut.
    p.Rect(bodyX + 36, bodyY + 6, std::min(bodyX + 36 + barrel, kW - 2), bodyY + 11, metal);
    p.Rect(bodyX + 6, bodyY - 16, bodyX + 16, bodyY, wood);
    if (weaponId > 3) p.Rect(2, bodyY + 2, bodyX, bodyY + 12, wood);
    if (weaponId % 4 == 1) p.Rect(bodyX + 22, bodyY - 12, bodyX + 30, bodyY, metal);
    if (weaponId >= 13) p.Rect(bodyX + 10, bodyY + 14, bodyX + 30, bodyY + 19, Shade(metal, 0.6f));
    icon = std::move(p).ToSprite();
    return icon;
}

std::shared_ptr<engine::Sprite> CoinPicture() {
    static const auto coin = [] {
        Pixels p(64, 64, Color32(0, 0, 0, 0));
        p.Disc(32, 32, 30, Color32(200, 150, 20, 255));
        // The smaller disc leaves a darker rim 6 pixels wide.
        p.Disc(32, 32, 24, Color32(250, 205, 60, 255));
        p.Rect(28, 16, 36, 48, Color32(200, 150, 20, 255));
        return std::move(p).ToSprite();
    }();
    return coin;
}

}  // namespace content
