#pragma once
// Building blocks of the templates made from primitives: children at a local position, and
// built-in meshes with a coloured material.
#include <memory>

#include "platform/math/color.h"
#include "platform/math/math.h"
#include "platform/render/mesh.h"

namespace engine {
class GameObject;
class Material;
class MeshRenderer;
}  // namespace engine

namespace content {

engine::GameObject& Child(engine::GameObject& parent, const char* name,
                          const engine::Vector3& localPosition = engine::Vector3(0.0f));

// A material of its own (for renderers whose colour changes later).
engine::MeshRenderer& AddShape(engine::GameObject& go, engine::PrimitiveType type,
                               const engine::Color& color);
// A shared material: templates instantiated by the hundred (bullets, impacts) draw with one.
engine::MeshRenderer& AddShape(engine::GameObject& go, engine::PrimitiveType type,
                               std::shared_ptr<engine::Material> material);
std::shared_ptr<engine::Material> MakeMaterial(const engine::Color& color, bool lit = true);

// A child with a built-in mesh, placed and scaled in its parent's frame.
engine::GameObject& ShapeChild(engine::GameObject& parent, const char* name,
                               engine::PrimitiveType type, const engine::Vector3& localPosition,
                               const engine::Vector3& localScale,
                               std::shared_ptr<engine::Material> material);

}  // namespace content
