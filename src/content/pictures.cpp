/*
 * Paints small images on the CPU and hands them out as sprites. A drawing function fills a Pixels
 * canvas from back to front, since a later shape overwrites what lies under it, and then gives up
 * the buffer through ToSprite. The lookup by menu position, the weapon icons and the coin keep
 * their sprites in function-local statics, so a repeated request returns the same sprite. The
 * lookup by shape keeps nothing and draws anew.
 */
#include "content/pictures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "content/map_definitions.h"
#include "content/weapon_definitions.h"
#include "platform/render/color32.h"
#include "platform/render/sprite.h"
#include "platform/render/texture_2d.h"

using namespace engine;

namespace content {

namespace {

// A small canvas of pixels, y up, with the shapes the pictures are made of.
class Pixels {
public:
    // Pixels lie row after row, so (x, y) is at index y * w + x.
    Pixels(int w, int h, Color32 fill) : w_(w), h_(h), data_(size_t(w * h), fill) {}
    // The ranges are half-open: x1 and y1 stay unpainted, and the width is x1 - x0. Clipping to
    // the canvas lets callers pass shapes that hang over an edge, and an empty or reversed range
    // paints nothing. Colours replace the old pixel, alpha included, without blending.
    void Rect(int x0, int y0, int x1, int y1, Color32 c) {
        for (int y = std::max(y0, 0); y < std::min(y1, h_); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, w_); ++x) data_[size_t(y * w_ + x)] = c;
    }
    void Disc(int cx, int cy, int r, Color32 c) { Oval(cx, cy, r, r, c); }
    // Both ends are included, so an oval is 2 * rx + 1 pixels wide: cx 42 with rx 16 covers 26 to
    // 58. The radii are divisors and must be above zero.
    void Oval(int cx, int cy, int rx, int ry, Color32 c) {
        for (int y = cy - ry; y <= cy + ry; ++y)
            for (int x = cx - rx; x <= cx + rx; ++x) {
                const float dx = float(x - cx) / float(rx), dy = float(y - cy) / float(ry);
                if (dx * dx + dy * dy <= 1.0f) Rect(x, y, x + 1, y + 1, c);
            }
    }
    // Callable only on an rvalue because it moves the pixels out; the canvas must not be drawn on
    // afterwards.
    std::shared_ptr<engine::Sprite> ToSprite() && {
        return Sprite::Create(Texture2D::Create(w_, h_, std::move(data_)));
    }

private:
    int w_, h_;
    std::vector<Color32> data_;
};

// Alpha is kept as it is. The clamp stops a bright channel from wrapping: 200 times 1.5 is 300 and
// becomes 255.
Color32 Shade(Color32 c, float k) {
    auto f = [k](uint8_t v) { return uint8_t(std::clamp(float(v) * k, 0.0f, 255.0f)); };
    return Color32(f(c.r), f(c.g), f(c.b), c.a);
}

// Seen from above: a ground colour, blocks in rows, and a road or aisle through them.
std::shared_ptr<engine::Sprite> DrawMap(Color32 ground, Color32 block, Color32 path, int rows,
                                        int columns, bool ring) {
    constexpr int kW = 192, kH = 108;
    Pixels p(kW, kH, ground);
    // Whole-number division leaves the remainder as bare ground at the right and top: 5 columns
    // give cells of 38, which cover 190 of 192 pixels. Zero rows or columns would divide by zero,
    // so the caller rules them out.
    const int cellW = kW / columns, cellH = kH / rows;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // The factor cycles through 0.8, 0.9 and 1.0, so blocks side by side or stacked differ
            // in tone.
            const Color32 tone = Shade(block, 0.8f + 0.1f * float((r + c) % 3));
            // A margin of 6 on each side turns a 48 pixel cell into a 36 pixel block; a cell of 12
            // or less shows none.
            p.Rect(c * cellW + 6, r * cellH + 6, (c + 1) * cellW - 6, (r + 1) * cellH - 6, tone);
        }
    }
    p.Rect(0, kH / 2 - 5, kW, kH / 2 + 5, path);
    p.Rect(kW / 2 - 5, 0, kW / 2 + 5, kH, path);
    if (ring) {
        p.Rect(0, 0, kW, 4, path);
        p.Rect(0, kH - 4, kW, kH, path);
    }
    return std::move(p).ToSprite();
}

// The sandbox from above: grass, three ramps along the top, four brick obstacles, crates and the
// red car in the middle.
std::shared_ptr<engine::Sprite> DrawSandbox() {
    constexpr int kW = 192, kH = 108;
    Pixels p(kW, kH, Color32(95, 160, 70, 255));
    for (int i = 0; i < 3; ++i)
        p.Rect(30 + 55 * i, 78, 62 + 55 * i, 100, Color32(205, 200, 190, 255));
    for (int x : {30, 146})
        for (int y : {12, 40}) p.Rect(x, y, x + 16, y + 16, Color32(170, 80, 60, 255));
    for (int i = 0; i < 3; ++i)
        p.Rect(70 + 12 * i, 18, 79 + 12 * i, 27, Color32(190, 140, 80, 255));
    p.Rect(84, 44, 112, 60, Color32(200, 40, 40, 255));
    p.Rect(90, 47, 106, 57, Color32(90, 150, 200, 255));
    return std::move(p).ToSprite();
}

// A portal map: its walls, a blue and an orange portal, and under `sky` what lies beyond.
std::shared_ptr<engine::Sprite> DrawPortals(Color32 wall, Color32 sky, bool doorway) {
    constexpr int kW = 192, kH = 108;
    Pixels p(kW, kH, wall);
    // The grid goes down before the floor, which hides its lowest 22 rows.
    for (int x = 0; x < kW; x += 24) p.Rect(x, 0, x + 1, kH, Shade(wall, 0.8f));
    for (int y = 0; y < kH; y += 24) p.Rect(0, y, kW, y + 1, Shade(wall, 0.8f));
    p.Rect(0, 0, kW, 22, Color32(120, 125, 135, 255));  // the floor
    if (doorway) {
        // The doorway between two skies: the day around it, the dusk through it.
        p.Rect(0, 76, kW, kH, sky);
        p.Rect(82, 22, 110, 84, Color32(240, 200, 60, 255));
        // Painted over the yellow rectangle, this leaves a frame 4 pixels thick at the sides and
        // top.
        p.Rect(86, 22, 106, 80, Color32(235, 130, 70, 255));
    }
    p.Oval(42, 54, 16, 26, Color32(40, 110, 250, 255));
    // The smaller, darker oval leaves a bright rim about 5 pixels wide.
    p.Oval(42, 54, 11, 21, Shade(Color32(40, 110, 250, 255), 0.6f));
    p.Oval(150, 54, 16, 26, Color32(250, 140, 30, 255));
    p.Oval(150, 54, 11, 21, Shade(Color32(250, 140, 30, 255), 0.6f));
    return std::move(p).ToSprite();
}

}  // namespace

std::shared_ptr<engine::Sprite> MapPicture(const MapPictureShape& shape) {
    switch (shape.kind) {
        case MapPictureShape::Kind::Plan:
            // A plan needs its blocks: no picture for a row that leaves them out.
            if (shape.rows < 1 || shape.columns < 1) return nullptr;
            return DrawMap(shape.ground, shape.block, shape.path, shape.rows, shape.columns,
                           shape.ring);
        case MapPictureShape::Kind::Sandbox:
            return DrawSandbox();
        case MapPictureShape::Kind::Portals:
            // The block colour serves as the sky here, and it shows only when doorway is set.
            return DrawPortals(shape.ground, shape.block, shape.doorway);
    }
    return nullptr;
}

std::shared_ptr<engine::Sprite> MapPicture(int map) {
    static std::map<int, std::shared_ptr<engine::Sprite>> pictures;
    const auto maps = MenuMaps();
    if (map < 0 || map >= int(maps.size())) return nullptr;
    // Indexing adds an empty entry on first use. If drawing yields null, the entry stays empty and
    // the next call tries again.
    auto& picture = pictures[map];
    if (!picture) picture = MapPicture(maps[size_t(map)].picture);
    return picture;
}

std::shared_ptr<engine::Sprite> WeaponIcon(const WeaponDefinition& weapon) {
    static std::map<int, std::shared_ptr<engine::Sprite>> icons;
    // The slot alone is the key, so weapons sharing a slot share the icon drawn first.
    auto& icon = icons[weapon.slot];
    if (icon) return icon;
    constexpr int kW = 128, kH = 64;
    const WeaponIconShape& shape = weapon.icon;
    Pixels p(kW, kH, Color32(0, 0, 0, 0));
    const Color32 metal = Shade(Color32(80, 85, 95, 255), shape.shade);
    const Color32 wood(120, 80, 45, 255);
    const int bodyX = 20, bodyY = 30;
    p.Rect(bodyX, bodyY, bodyX + 36, bodyY + 14, metal);
    // The barrel starts at x 56 and is cut off at 126, so lengths above 70 look the same.
    p.Rect(bodyX + 36, bodyY + 6, std::min(bodyX + 36 + shape.barrel, kW - 2), bodyY + 11, metal);
    p.Rect(bodyX + 6, bodyY - 16, bodyX + 16, bodyY, wood);
    if (shape.stock) p.Rect(2, bodyY + 2, bodyX, bodyY + 12, wood);
    if (shape.sight) p.Rect(bodyX + 22, bodyY - 12, bodyX + 30, bodyY, metal);
    if (shape.underBarrel)
        p.Rect(bodyX + 10, bodyY + 14, bodyX + 30, bodyY + 19, Shade(metal, 0.6f));
    icon = std::move(p).ToSprite();
    return icon;
}

std::shared_ptr<engine::Sprite> CoinPicture() {
    static const auto coin = [] {
        Pixels p(64, 64, Color32(0, 0, 0, 0));
        p.Disc(32, 32, 30, Color32(200, 150, 20, 255));
        p.Disc(32, 32, 24, Color32(250, 205, 60, 255));
        p.Rect(28, 16, 36, 48, Color32(200, 150, 20, 255));
        return std::move(p).ToSprite();
    }();
    return coin;
}

}  // namespace content
