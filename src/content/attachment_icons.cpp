/*
 * Paints an attachment's picture from a few white rectangles the first time it is asked for, and
 * hands out the same sprite after that. AttachmentIcon looks in its static map; on a miss DrawIcon
 * fills a transparent canvas and turns it into a sprite. The map holds a shared pointer, so a
 * drawn icon outlives the widgets that show it.
 */
#include "content/attachment_icons.h"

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
    Silhouette(int width, int height)
        : w_(width), h_(height), pixels_(size_t(width * height), Color32(255, 255, 255, 0)) {}

    // A filled rectangle from (x0, y0) to (x1, y1) on a 64 x 24 grid, y up.
    Silhouette& Box(float x0, float y0, float x1, float y1) {
        // Grid units become pixels, rounded down, and the far edge is left out. On the 64 x 64
        // canvas x stays as it is, while y from 2 to 22 becomes rows 5 to 57.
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

std::shared_ptr<Sprite> DrawIcon(AttachmentPicture picture) {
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

std::shared_ptr<Sprite> AttachmentIcon(AttachmentPicture picture) {
    static std::map<AttachmentPicture, std::shared_ptr<Sprite>> drawn;
    // The lookup adds a null entry for a new picture; the null is what triggers the drawing.
    auto& sprite = drawn[picture];
    if (!sprite) sprite = DrawIcon(picture);
    return sprite;
}

}  // namespace content
