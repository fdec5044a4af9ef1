/*
 * Measures the nextbot faces pixel by pixel. One test ties each catalogue skin's texture to the
 * face of the same index, and the others look at the pixel arrays alone: repeatable, apart from
 * each other, shaped like a head, and defined for an index out of range. Two helpers do the
 * measuring, one judging a pair of colours and the other turning that into a share of the picture.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "content/catalogue.h"
#include "content/nextbot_faces.h"
#include "platform/render/sprite.h"
#include "platform/render/texture_2d.h"

namespace {

using engine::Color32;

// One channel more than 32 apart is enough: red 100 against 132 still counts as the same, 100
// against 133 differs.
bool Differs(const Color32& a, const Color32& b) {
    constexpr int kTolerance = 32;
    return std::abs(a.r - b.r) > kTolerance || std::abs(a.g - b.g) > kTolerance ||
           std::abs(a.b - b.b) > kTolerance || std::abs(a.a - b.a) > kTolerance;
}

// Needs a non-empty a, as it divides by its size, and a b at least as long, as both are read at
// the same index.
double DifferingShare(const std::vector<Color32>& a, const std::vector<Color32>& b) {
    size_t differing = 0;
    for (size_t i = 0; i < a.size(); ++i) differing += Differs(a[i], b[i]) ? 1 : 0;
    return double(differing) / double(a.size());
}

TEST(NextbotFacesTest, EverySkinOfTheCatalogueWearsItsOwnFace) {
    const auto profile = content::MakeStartingProfile();
    const auto& skins = profile->PlayerNextSkin->nexts;
    // Must stop here on a mismatch: an index past the last face yields face 0, so a surplus skin
    // would be compared with the wrong picture.
    ASSERT_EQ(int(skins.size()), content::NextbotFaceCount());
    for (size_t i = 0; i < skins.size(); ++i) {
        SCOPED_TRACE(skins[i]->name);
        ASSERT_NE(skins[i]->spr, nullptr);
        ASSERT_NE(skins[i]->spr->texture(), nullptr);
        EXPECT_EQ(skins[i]->spr->texture()->pixels(), content::NextbotFacePixels(int(i)));
    }
}

TEST(NextbotFacesTest, FacesAreDeterministicAndApartFromEachOther) {
    constexpr int n = content::kNextbotFaceSize;
    std::vector<std::vector<Color32>> faces;
    for (int i = 0; i < content::NextbotFaceCount(); ++i) {
        faces.push_back(content::NextbotFacePixels(i));
        ASSERT_EQ(faces.back().size(), size_t(n * n));
        EXPECT_EQ(content::NextbotFacePixels(i), faces.back()) << "face " << i << " changed";
    }
    // A tenth of the picture: a recolour alone or a moved eye would not make a face of its own.
    constexpr double kApart = 0.1;
    for (size_t i = 0; i < faces.size(); ++i)
        for (size_t j = i + 1; j < faces.size(); ++j)
            EXPECT_GT(DifferingShare(faces[i], faces[j]), kApart) << "faces " << i << " and " << j;
}

// Readable: a head that fills the picture, on a transparent ground, with features (eyes, mouth)
// that stand out from the skin in the middle of it.
TEST(NextbotFacesTest, EachFaceIsAHeadWithFeatures) {
    constexpr int n = content::kNextbotFaceSize;
    for (int i = 0; i < content::NextbotFaceCount(); ++i) {
        SCOPED_TRACE(i);
        const auto pixels = content::NextbotFacePixels(i);
        EXPECT_EQ(pixels.front().a, 0);
        EXPECT_EQ(pixels.back().a, 0);
        size_t head = 0;
        for (const Color32& c : pixels) head += c.a != 0 ? 1 : 0;
        EXPECT_GT(double(head) / double(n * n), 0.4);
        // Row n/2, an eighth of the width left of centre; were n 64, that is row 32, column 24,
        // index 2072.
        const Color32 skin =
            pixels[size_t(n / 2 * n + n / 2 - n / 8)];  // the cheek beside the nose
        size_t features = 0, middle = 0;
        // Only the middle half each way is scanned, so the transparent ground at the corners adds
        // nothing; at n = 64 it is 1024 pixels, of which 31 must differ.
        for (int y = n / 4; y < 3 * n / 4; ++y)
            for (int x = n / 4; x < 3 * n / 4; ++x, ++middle)
                features += Differs(pixels[size_t(y * n + x)], skin) ? 1 : 0;
        EXPECT_GT(double(features) / double(middle), 0.03);
    }
}

TEST(NextbotFacesTest, AFaceOutOfRangeIsTheFirst) {
    // The nearest index on either side of the valid range.
    EXPECT_EQ(content::NextbotFacePixels(-1), content::NextbotFacePixels(0));
    EXPECT_EQ(content::NextbotFacePixels(content::NextbotFaceCount()),
              content::NextbotFacePixels(0));
}

}  // namespace
