/*
 * Assembles visible objects from built-in meshes, in steps that build on each other: a child is
 * created under its parent, placed and scaled in the parent's frame, then given a mesh filter and
 * a renderer with a material. The helpers return references to what they made, so callers can go
 * on to add colliders, scripts or further children.
 */
#include "content/primitive_shapes.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"

using namespace engine;

namespace content {

GameObject& Child(GameObject& parent, const char* name, const Vector3& localPosition) {
    GameObject& child = parent.world().CreateGameObject(name, &parent.transform());
    child.transform().set_localPosition(localPosition);
    return child;
}

std::shared_ptr<Material> MakeMaterial(const Color& color, bool lit) {
    auto material = Material::Create(lit ? "Lit" : "Unlit");
    material->set_color(color);
    return material;
}

MeshRenderer& AddShape(GameObject& go, PrimitiveType type, const Color& color) {
    // Each call makes a new lit material, so recolouring this renderer leaves the others alone;
    // hundreds of copies would mean hundreds of materials.
    return AddShape(go, type, MakeMaterial(color));
}

MeshRenderer& AddShape(GameObject& go, PrimitiveType type, std::shared_ptr<Material> material) {
    go.AddComponent<MeshFilter>().set_sharedMesh(Mesh::Builtin(type));
    MeshRenderer& renderer = go.AddComponent<MeshRenderer>();
    renderer.set_sharedMaterial(std::move(material));
    return renderer;
}

GameObject& ShapeChild(GameObject& parent, const char* name, PrimitiveType type,
                       const Vector3& localPosition, const Vector3& localScale,
                       std::shared_ptr<Material> material) {
    GameObject& child = Child(parent, name, localPosition);
    child.transform().set_localScale(localScale);
    AddShape(child, type, std::move(material));
    return child;
}

}  // namespace content
