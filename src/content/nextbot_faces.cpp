/*
 * Draws each face by asking, for every pixel centre, whether that point lies inside a few simple
 * shapes. A row of kFaces picks a head, eyes, a mouth and two colours; InHead, OnEye and OnMouth
 * turn those choices into yes-or-no tests, and NextbotFacePixels paints the answers as skin, rim
 * and ink. OnNextbotFeature exposes the same eye and mouth tests, so a model's face matches the
 * picture. Lookups by index go through LookOf, and the table is constant, so calls may come in any
 * order.
 */
#include "content/nextbot_faces.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/render/sprite.h"
#include "platform/render/texture_2d.h"

using namespace engine;

namespace content {

namespace {

enum class Head { Round, Tall, Square, Pumpkin, Skull, Cat, Ghost, Wide };
enum class Eyes { Dots, Tears, Angry, Huge, Diamond, Hollow, Almond, Coal, Bolts, Void, Mismatch };
enum class Mouth {
    Grin,
    Frown,
    Shout,
    Scream,
    Stitched,
    Jagged,
    Teeth,
    Line,
    Cat,
    Coal,
    Grill,
    Wail
};

// The skin colour also yields the darker rim, so a row needs two colours only.
struct FaceLook {
    Head head;
    Color32 skin;
    Color32 ink;
    Eyes eyes;
    Mouth mouth;
};

// In catalogue order: smile, cry, glare, fright, clown, pumpkin, skull, alien, cat, snowman,
// robot, ghost.
const FaceLook kFaces[] = {
    {Head::Round, {250, 214, 60}, {30, 20, 10}, Eyes::Dots, Mouth::Grin},
    {Head::Tall, {150, 190, 235}, {20, 30, 70}, Eyes::Tears, Mouth::Frown},
    {Head::Square, {215, 60, 45}, {40, 0, 0}, Eyes::Angry, Mouth::Shout},
    {Head::Round, {235, 235, 225}, {10, 10, 10}, Eyes::Huge, Mouth::Scream},
    {Head::Wide, {250, 250, 250}, {200, 20, 40}, Eyes::Diamond, Mouth::Grin},
    {Head::Pumpkin, {240, 130, 20}, {50, 20, 0}, Eyes::Hollow, Mouth::Jagged},
    {Head::Skull, {225, 220, 200}, {15, 15, 15}, Eyes::Void, Mouth::Teeth},
    {Head::Tall, {120, 210, 110}, {5, 10, 5}, Eyes::Almond, Mouth::Line},
    {Head::Cat, {245, 160, 60}, {60, 30, 10}, Eyes::Mismatch, Mouth::Cat},
    {Head::Round, {245, 250, 255}, {20, 20, 30}, Eyes::Coal, Mouth::Coal},
    {Head::Square, {150, 160, 170}, {30, 35, 40}, Eyes::Bolts, Mouth::Grill},
    {Head::Ghost, {230, 235, 250}, {25, 25, 60}, Eyes::Void, Mouth::Wail},
};
// Follows the table's length. Rows 10 and 11 must stay the robot and the ghost, because kRobotFace
// and kGhostFace index them by number.
constexpr int kFaceCount = int(std::size(kFaces));

float Sq(float v) {
    return v * v;
}
// The radii are divisors, so neither may be zero. A point exactly on the outline counts as inside.
bool InEllipse(float x, float y, float cx, float cy, float rx, float ry) {
    return Sq((x - cx) / rx) + Sq((y - cy) / ry) <= 1.0f;
}
// hx and hy are half extents: hx = 0.82 gives a box 1.64 wide.
bool InBox(float x, float y, float cx, float cy, float hx, float hy) {
    return std::abs(x - cx) <= hx && std::abs(y - cy) <= hy;
}
// Within `w` of the parabola y = cy + k (x - cx)^2 for |x - cx| <= hx.
bool OnCurve(float x, float y, float cx, float cy, float hx, float k, float w) {
    // The distance is measured straight up and down, so a stroke looks thinner where the curve is
    // steep.
    return std::abs(x - cx) <= hx && std::abs(y - (cy + k * Sq(x - cx))) <= w;
}

// Coordinates: x to the right, y up, the picture spans -1..1.
bool InHead(Head head, float x, float y) {
    switch (head) {
        case Head::Round:
            return InEllipse(x, y, 0, 0, 0.9f, 0.9f);
        case Head::Tall:
            return InEllipse(x, y, 0, 0, 0.68f, 0.95f);
        case Head::Wide:
            return InEllipse(x, y, 0, -0.05f, 0.97f, 0.78f);
        case Head::Square:
            return InBox(x, y, 0, 0, 0.82f, 0.85f);
        case Head::Pumpkin:
            // Three overlapping lobes make the ribs. The stem's box starts at y = 0.63, below the
            // middle lobe's top at 0.7, so no gap shows between them.
            return InEllipse(x, y, -0.4f, -0.1f, 0.55f, 0.75f) ||
                   InEllipse(x, y, 0.4f, -0.1f, 0.55f, 0.75f) ||
                   InEllipse(x, y, 0, -0.1f, 0.6f, 0.8f) || InBox(x, y, 0, 0.78f, 0.08f, 0.15f);
        case Head::Skull:
            // The jaw's box reaches up to y = -0.3 and the cranium down to -0.63, so the two
            // overlap.
            return InEllipse(x, y, 0, 0.15f, 0.85f, 0.78f) || InBox(x, y, 0, -0.6f, 0.45f, 0.3f);
        case Head::Cat: {
            // Taking the absolute value of x gives both ears from one test. Each is a triangle
            // around |x| = 0.6 whose half width shrinks from 0.3 at y = 0.3 to nothing at 0.98; at
            // y = 0.64 it is 0.15.
            const bool ear =
                y > 0.3f && y < 0.98f && std::abs(std::abs(x) - 0.6f) < 0.3f * (0.98f - y) / 0.68f;
            return InEllipse(x, y, 0, -0.1f, 0.9f, 0.8f) || ear;
        }
        case Head::Ghost: {
            // A dome over a hem with three scallops.
            if (y >= 0.0f) return InEllipse(x, y, 0, 0, 0.8f, 0.95f);
            // Three cosine periods fit the width of 1.6. The hem is highest, -0.65, at x = 0 and
            // lowest, -0.95, at the sides, where the dome's half width of 0.8 carries on without a
            // step.
            const float hem = -0.8f + 0.15f * std::cos(x * 3.0f * 3.14159f / 0.8f);
            return std::abs(x) <= 0.8f && y >= hem;
        }
    }
    return false;
}

// Both eyes share these shapes, mirrored about x = 0. The term (right ? dx : -dx) grows towards
// the outside of the face on either side, so slants come out symmetrical.
bool OnEye(Eyes eyes, float x, float y, bool right) {
    const float cx = right ? 0.35f : -0.35f;
    const float dx = x - cx;
    switch (eyes) {
        case Eyes::Dots:
            return InEllipse(x, y, cx, 0.25f, 0.09f, 0.16f);
        case Eyes::Tears:
            // The tear's strip spans y = -0.33 to 0.23, starting within the eye so that the two
            // join.
            return InEllipse(x, y, cx, 0.25f, 0.12f, 0.06f) ||
                   InBox(x, y, cx + (right ? 0.06f : -0.06f), -0.05f, 0.035f, 0.28f);
        case Eyes::Angry:
            // Brows that drop towards the nose.
            return InEllipse(x, y, cx, 0.2f, 0.14f, 0.1f) ||
                   (std::abs(y - (0.42f + (right ? dx : -dx) * 0.7f)) < 0.05f &&
                    std::abs(dx) < 0.22f);
        case Eyes::Huge:
            // A wide ring around a pinprick pupil.
            return (InEllipse(x, y, cx, 0.25f, 0.26f, 0.3f) &&
                    !InEllipse(x, y, cx, 0.25f, 0.2f, 0.24f)) ||
                   InEllipse(x, y, cx, 0.25f, 0.04f, 0.04f);
        case Eyes::Diamond:
            return std::abs(dx) + std::abs(y - 0.28f) < 0.2f;
        case Eyes::Hollow: {
            // Triangles pointing up.
            const float t = (y - 0.05f) / 0.35f;
            return t >= 0 && t <= 1 && std::abs(dx) <= 0.2f * (1 - t);
        }
        case Eyes::Void:
            return InEllipse(x, y, cx, 0.22f, 0.22f, 0.2f);
        case Eyes::Almond:
            // Slanted upwards to the outside.
            return std::abs(dx) <= 0.26f &&
                   std::abs(y - 0.25f - (right ? dx : -dx) * 0.4f) <= 0.14f * (1 - Sq(dx / 0.26f));
        case Eyes::Mismatch:
            // The slit is cut out of the disc, so it shows the skin colour; the other eye is a
            // plain small dot.
            return right ? InEllipse(x, y, cx, 0.22f, 0.2f, 0.2f) &&
                               !InEllipse(x, y, cx, 0.22f, 0.05f, 0.16f)
                         : InEllipse(x, y, cx, 0.2f, 0.07f, 0.07f);
        case Eyes::Coal:
            return InEllipse(x, y, cx * 0.8f, 0.3f, 0.1f, 0.1f);
        case Eyes::Bolts:
            return InBox(x, y, cx, 0.25f, 0.18f, 0.1f) && !InBox(x, y, cx, 0.25f, 0.1f, 0.03f);
    }
    return false;
}

bool OnMouth(Mouth mouth, float x, float y) {
    switch (mouth) {
        case Mouth::Grin:
            // A positive k lifts the ends: the middle sits at -0.5 and the corners at about -0.23.
            // The frown's negative k drops them.
            return OnCurve(x, y, 0, -0.5f, 0.55f, 0.9f, 0.06f);
        case Mouth::Frown:
            return OnCurve(x, y, 0, -0.35f, 0.4f, -0.9f, 0.05f);
        case Mouth::Shout:
            return InBox(x, y, 0, -0.45f, 0.4f, 0.12f) && !(InBox(x, y, 0, -0.45f, 0.36f, 0.02f));
        case Mouth::Scream:
            return InEllipse(x, y, 0, -0.45f, 0.2f, 0.32f);
        case Mouth::Stitched:
        case Mouth::Line:
            // Both mouths share the bar. The stitches cross it at |x| from 0.10 to 0.13 and from
            // 0.25 to 0.28.
            return InBox(x, y, 0, -0.45f, 0.3f, 0.025f) ||
                   (mouth == Mouth::Stitched && std::fmod(std::abs(x) + 0.05f, 0.15f) < 0.03f &&
                    InBox(x, y, 0, -0.45f, 0.3f, 0.08f));
        // Adding 2 keeps fmod's argument positive across the picture; a negative one would give a
        // negative remainder and break the zigzag. The saw swings between 0 and 0.08 every 0.2,
        // and the squared term raises the lower edge towards the corners.
        case Mouth::Jagged: {
            // A wide mouth with zigzag teeth top and bottom.
            const float saw = 0.08f * std::abs(std::fmod(x + 2.0f, 0.2f) - 0.1f) / 0.1f;
            return std::abs(x) < 0.6f && y < -0.25f - saw && y > -0.65f + saw + 0.2f * Sq(x / 0.6f);
        }
        case Mouth::Teeth:
            // Ink fills the teeth, and the gaps between them and between the two rows stay skin.
            return InBox(x, y, 0, -0.55f, 0.36f, 0.14f) && std::fmod(x + 2.0f, 0.12f) > 0.025f &&
                   std::abs(y + 0.55f) > 0.015f;
        case Mouth::Cat:
            return OnCurve(x, y, -0.12f, -0.35f, 0.12f, -6.0f, 0.04f) ||
                   OnCurve(x, y, 0.12f, -0.35f, 0.12f, -6.0f, 0.04f) ||
                   InEllipse(x, y, 0, -0.15f, 0.08f, 0.05f) ||
                   (std::abs(y - (-0.25f + 0.15f * std::abs(x))) < 0.02f && std::abs(x) > 0.4f &&
                    std::abs(x) < 0.85f);
        case Mouth::Coal:
            for (int i = -3; i <= 3; ++i) {
                // The square of i raises the outer lumps into a smile, from -0.5 in the middle to
                // -0.32 at x = 0.36.
                const float mx = float(i) * 0.12f;
                if (InEllipse(x, y, mx, -0.5f + 0.02f * float(i * i), 0.045f, 0.045f)) return true;
            }
            return false;
        case Mouth::Grill:
            return InBox(x, y, 0, -0.5f, 0.45f, 0.15f) && std::fmod(y + 2.0f, 0.09f) > 0.03f;
        case Mouth::Wail:
            return InEllipse(x, y, 0, -0.45f, 0.14f, 0.38f);
    }
    return false;
}

// Does not test the head: a caller that wants features kept within the outline must clip them
// itself.
bool OnFeature(const FaceLook& look, float x, float y) {
    return OnEye(look.eyes, x, y, false) || OnEye(look.eyes, x, y, true) ||
           OnMouth(look.mouth, x, y);
}

const FaceLook& LookOf(int index) {
    // Index 12 would be logged and drawn as face 0, so callers always get a valid row.
    if (index < 0 || index >= kFaceCount) {
        Debug::LogErrorf("Nextbot faces: no face {} (0..{}); drawing the first.", index,
                         kFaceCount - 1);
        index = 0;
    }
    return kFaces[index];
}

}  // namespace

int NextbotFaceCount() {
    return kFaceCount;
}

std::vector<Color32> NextbotFacePixels(int index) {
    const FaceLook& look = LookOf(index);
    constexpr int n = kNextbotFaceSize;
    // The outline around the head, darker than the skin.
    const Color32 rim(uint8_t(look.skin.r / 3), uint8_t(look.skin.g / 3), uint8_t(look.skin.b / 3));
    // Starts fully transparent, so pixels skipped outside the head need no writing.
    std::vector<Color32> pixels(size_t(n * n), Color32(0, 0, 0, 0));
    const float step = 2.0f / float(n);
    for (int py = 0; py < n; ++py) {
        for (int px = 0; px < n; ++px) {
            // Samples at pixel centres: with 128 pixels the first lies at -0.992 and the last at
            // 0.992, symmetrical about 0. Row 0 has the lowest y.
            const float x = -1.0f + (float(px) + 0.5f) * step;
            const float y = -1.0f + (float(py) + 0.5f) * step;
            if (!InHead(look.head, x, y)) continue;
            Color32 c = look.skin;
            // A pixel belongs to the rim when a point three pixels away in one of four directions
            // is off the head.
            const bool edge =
                !InHead(look.head, x - 3 * step, y) || !InHead(look.head, x + 3 * step, y) ||
                !InHead(look.head, x, y - 3 * step) || !InHead(look.head, x, y + 3 * step);
            if (edge) c = rim;
            // Comes after the rim so that ink wins where a feature touches the outline.
            if (OnFeature(look, x, y)) c = look.ink;
            pixels[size_t(py * n + px)] = c;
        }
    }
    return pixels;
}

Color32 NextbotFaceSkin(int index) {
    return LookOf(index).skin;
}

Color32 NextbotFaceInk(int index) {
    return LookOf(index).ink;
}

// Takes the point as given, with no check of the range or the head.
bool OnNextbotFeature(int index, float x, float y) {
    return OnFeature(LookOf(index), x, y);
}

std::shared_ptr<Sprite> NextbotFace(int index) {
    // 128 pixels over 2 metres make 64 pixels per unit. Each call draws the picture anew, so keep
    // the sprite if it is needed again.
    constexpr int n = kNextbotFaceSize;
    auto sprite = Sprite::Create(Texture2D::Create(n, n, NextbotFacePixels(index)),
                                 Rect(0.0f, 0.0f, float(n), float(n)), Vector2(0.5f, 0.0f),
                                 float(n) / kNextbotHeight);
    sprite->set_name("NextbotFace");
    return sprite;
}

}  // namespace content
