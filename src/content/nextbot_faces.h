#pragma once
// Generated nextbot faces: one flat, slightly unsettling face per catalogue skin, drawn pixel by
// pixel so every run shows the same picture.
#include <memory>
#include <vector>

#include "platform/render/color32.h"

namespace engine {
class Sprite;
}

namespace content {

// The faces drawn, one per catalogue skin, in catalogue order.
int NextbotFaceCount();
// The face's pixels (bottom row first, transparent around the head); an index out of range gives
// the first face.
std::vector<engine::Color32> NextbotFacePixels(int index);
// The face as the flat body's sprite (pivot at the feet, as tall as the body).
std::shared_ptr<engine::Sprite> NextbotFace(int index);

constexpr int kNextbotFaceSize = 128;

}  // namespace content
