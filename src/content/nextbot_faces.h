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
// The face as the flat body's sprite (pivot at the feet, kNextbotHeight tall).
std::shared_ptr<engine::Sprite> NextbotFace(int index);

// The face's skin and its ink (eyes and mouth); the first face's for an index out of range.
engine::Color32 NextbotFaceSkin(int index);
engine::Color32 NextbotFaceInk(int index);
// Whether the point (x to the right, y up, the picture spanning -1..1) lies on the face's eyes
// or mouth: the 3D models draw the same features onto their own surfaces.
bool OnNextbotFeature(int index, float x, float y);

constexpr int kNextbotFaceSize = 128;
// The flat nextbot's picture, in metres: as tall as it is wide, its bottom edge at the feet.
constexpr float kNextbotHeight = 2.0f;
// The faces of the skins that show a 3D model in place of the flat picture.
constexpr int kRobotFace = 10;
constexpr int kGhostFace = 11;

}  // namespace content
