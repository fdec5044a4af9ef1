#pragma once
// Every nextbot skin, one row each: its name and price in the shop, the face drawn for it, the
// voice it loops and the 3D model shown in place of the face, if any. The shop's catalogue, the
// faces and the voices are joined by these rows, so adding a skin is one row here plus its face
// (content/nextbot_faces.cpp) and its voice (content/sounds/nextbot_voices.cpp); the row tests
// (tests/content/content_rows_test.cpp) fail on a skin without a face or a voice.
//
//   {.name = "铁皮机器人", .price = 1500, .face = 10, .voice = 10, .model = SkinModel::Robot}
#include <vector>

namespace content {

// What the menu shows of a skin: its flat face, or one of the two 3D models.
enum class SkinModel { Face, Robot, Ghost };

struct SkinDefinition {
    const char* name = "";  // in the shop, and its key in the saved profile [Limits: unique]
    int price = -1;         // coins [Limits: 0 <= value]
    int face = -1;          // its drawn face [Limits: 0 <= value < NextbotFaceCount()]
    int voice = -1;         // its voice [Limits: 0 <= value < sounds::kNextbotVoiceCount]
    SkinModel model = SkinModel::Face;
};

// Every skin, in shop order; a new player owns the first.
const std::vector<SkinDefinition>& SkinDefinitions();

}  // namespace content
