/*
 * Paints weapon side views and attachment icons as white rectangles on a transparent canvas and
 * hands them out as shared sprites. A request looks up its enum value in a cache; on a miss a
 * switch picks the rectangles, a Silhouette fills them into a pixel array, and the array becomes a
 * texture and a sprite. Weapons and icons use the same 64 x 24 grid, whatever the pixel size.
 */
#include "content/weapon_pictures.h"

#include <array>
#include <map>
#include <vector>

#include "platform/render/sprite.h"
#include "platform/render/texture_2d.h"

namespace content {

using namespace engine;

namespace {

// A silhouette canvas: rectangles in units of a 64 x 24 grid, scaled into the picture.
class Silhouette {
public:
    // Clear pixels are white with alpha 0, not black, so filtering along an edge blends opacity
    // alone and leaves no dark fringe.
    Silhouette(int width, int height)
        : w_(width), h_(height), pixels_(size_t(width * height), Color32(255, 255, 255, 0)) {}

    // A filled rectangle from (x0, y0) to (x1, y1) on a 64 x 24 grid, y up.
    Silhouette& Box(float x0, float y0, float x1, float y1) {
        // Grid units scale separately on each axis and truncate to whole pixels: on a 256 x 96
        // canvas one unit is 4 pixels each way, so x from 14 to 44 fills columns 56 to 175, the
        // upper edge being exclusive.
        const int px0 = int(x0 / 64.0f * float(w_)), px1 = int(x1 / 64.0f * float(w_));
        const int py0 = int(y0 / 24.0f * float(h_)), py1 = int(y1 / 24.0f * float(h_));
        for (int y = std::max(0, py0); y < std::min(h_, py1); ++y)
            for (int x = std::max(0, px0); x < std::min(w_, px1); ++x)
                pixels_[size_t(y * w_ + x)] = Color32(255, 255, 255, 255);
        return *this;
    }
    std::shared_ptr<Sprite> Make(const char* name) {
        auto sprite = Sprite::Create(Texture2D::Create(w_, h_, pixels_));
        sprite->set_name(name);
        return sprite;
    }

private:
    int w_, h_;
    std::vector<Color32> pixels_{};
};

std::shared_ptr<Sprite> Draw(WeaponKind kind) {
    using K = WeaponKind;
    Silhouette s(256, 96);
    switch (kind) {
        case K::Pistol:
        case K::Revolver:
            // The revolver shares the pistol's boxes, but its front one ends before column 224
            // instead of 192, and it gets one more in the middle.
            s.Box(14, 12, 44, 18).Box(16, 2, 24, 13).Box(44, 14, kind == K::Revolver ? 56 : 48, 17);
            if (kind == K::Revolver) s.Box(26, 11, 34, 16);
            break;
        case K::Shotgun:
            s.Box(2, 8, 16, 13)
                .Box(16, 10, 32, 16)
                .Box(32, 13, 62, 16)
                .Box(34, 9, 50, 12)
                .Box(20, 4, 25, 11);
            break;
        case K::Smg:
            s.Box(8, 11, 14, 15)
                .Box(14, 10, 40, 17)
                .Box(40, 13, 52, 15)
                .Box(26, 2, 31, 11)
                .Box(16, 5, 21, 11);
            break;
        case K::Rifle:
        case K::MachineGun:
            s.Box(1, 8, 14, 14)
                .Box(14, 10, 40, 16)
                .Box(40, 12, 62, 14)
                .Box(26, 3, 31, 11)
                .Box(17, 4, 22, 11);
            if (kind == K::MachineGun) s.Box(24, 4, 36, 10).Box(44, 6, 46, 12);
            break;
        case K::Sniper:
            s.Box(1, 8, 16, 13)
                .Box(16, 10, 38, 15)
                .Box(38, 12, 63, 14)
                .Box(20, 17, 36, 20)
                .Box(19, 4, 24, 10);
            break;
        case K::Launcher:
            s.Box(4, 10, 60, 18).Box(20, 3, 25, 10).Box(32, 3, 37, 10).Box(60, 9, 63, 19);
            break;
        case K::Energy:
            s.Box(10, 9, 46, 18).Box(46, 11, 58, 16).Box(58, 12, 62, 15).Box(18, 2, 24, 9);
            break;
        case K::PhysicsGun:
            s.Box(6, 8, 40, 18)
                .Box(40, 6, 48, 20)
                .Box(48, 5, 60, 8)
                .Box(48, 18, 60, 21)
                .Box(16, 2, 22, 8);
            break;
    }
    return s.Make("Weapon Picture");
}

std::shared_ptr<Sprite> DrawIcon(AttachmentPicture picture) {
    // The square canvas still uses the 64 x 24 grid, so a unit is 1 pixel across but about 2.67
    // up: the magazine's y from 2 to 22 covers rows 5 to 57.
    Silhouette s(64, 64);
    switch (picture) {
        case AttachmentPicture::Magazine:
            s.Box(26, 2, 38, 22).Box(24, 18, 40, 22);
            break;
        case AttachmentPicture::Scope:
            s.Box(8, 9, 56, 15).Box(4, 7, 12, 17).Box(52, 8, 60, 16);
            break;
        case AttachmentPicture::Grip:
            s.Box(28, 2, 36, 20).Box(22, 18, 42, 22);
            break;
        case AttachmentPicture::Laser:
            s.Box(14, 9, 40, 15).Box(40, 11, 62, 13);
            break;
        case AttachmentPicture::Muzzle:
            s.Box(10, 8, 40, 16).Box(40, 10, 50, 14);
            break;
    }
    return s.Make("Attachment Icon");
}

}  // namespace

std::shared_ptr<Sprite> WeaponPicture(WeaponKind kind) {
    static std::map<WeaponKind, std::shared_ptr<Sprite>> drawn;
    // Indexing inserts an empty pointer for a kind asked for the first time; through the reference
    // the drawn sprite lands in the map itself, so later calls return the same object.
    auto& sprite = drawn[kind];
    if (!sprite) sprite = Draw(kind);
    return sprite;
}

std::shared_ptr<Sprite> AttachmentIcon(AttachmentPicture picture) {
    static std::map<AttachmentPicture, std::shared_ptr<Sprite>> drawn;
    auto& sprite = drawn[picture];
    if (!sprite) sprite = DrawIcon(picture);
    return sprite;
}

}  // namespace content
