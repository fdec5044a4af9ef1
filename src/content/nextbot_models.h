#pragma once
// The nextbots that show a 3D model in place of the flat picture: the tin robot (铁皮机器人), of
// boxes, cylinders and spheres, its face on a screen in the front of its head; and the ghost
// (幽灵), a sheet draped over a dome and hanging in folds to a wavy hem, its eyes and mouth drawn
// into the cloth. Both are the faces of their skins (nextbot_faces.h) made solid: as tall as the
// flat picture (kNextbotHeight), no wider, their feet or hem at the model's origin and the face
// towards +z, where the nextbot looks. They carry no colliders: the nextbot's body is its own.
#include <memory>
#include <vector>

#include "platform/render/color32.h"

namespace engine {
class GameObject;
class Mesh;
}  // namespace engine

namespace content {

// The model's parts, as children of `model`.
void BuildRobotModel(engine::GameObject& model);
void BuildGhostModel(engine::GameObject& model);

// The ghost's sheet, shared by every ghost: outside and inside of the cloth and the hem that
// joins them; uv runs once around (u, the face at 0.5) and from the crown down to the hem (v 1
// to 0).
const std::shared_ptr<engine::Mesh>& GhostSheetMesh();
// Its cloth, bottom row first: the ghost's skin with the face's eyes and mouth at the front.
inline constexpr int kGhostClothWidth = 512;
inline constexpr int kGhostClothHeight = 256;
std::vector<engine::Color32> GhostClothPixels();

}  // namespace content
