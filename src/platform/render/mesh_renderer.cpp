/*
 * Gives the renderer its geometry from the MeshFilter on the same object, looked up on every call,
 * so a mesh swapped in the filter is used from the next call on. Without a filter or mesh nothing
 * is drawn and the bounds are the default ones.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/mesh_filter.h"

namespace engine {

const std::shared_ptr<Material>& DefaultMaterial() {
    static const auto m = [] {
        auto mat = Material::Create("Lit");
        mat->set_name("Default-Material");
        return mat;
    }();
    return m;
}

Bounds MeshRenderer::localBounds() const {
    const MeshFilter* f = GetComponent<MeshFilter>();
    return f && f->sharedMesh() ? f->sharedMesh()->bounds() : Bounds();
}

void MeshRenderer::Collect(const CameraView& view, std::vector<DrawItem>& out) {
    const MeshFilter* f = GetComponent<MeshFilter>();
    if (!f || !f->sharedMesh() || f->sharedMesh()->triangles().empty()) return;
    AddDraw(view, f->sharedMesh().get(), DrawMaterial(DefaultMaterial()),
            transform().localToWorldMatrix(), out);
}

GameObject& CreatePrimitive(PrimitiveType type, std::string name) {
    // Same order as PrimitiveType, whose value is the index.
    static const char* names[] = {"Sphere", "Capsule", "Cylinder", "Cube", "Plane", "Quad"};
    GameObject& go = CreateGameObject(name.empty() ? names[int(type)] : std::move(name));
    go.AddComponent<MeshFilter>().set_sharedMesh(Mesh::Builtin(type));
    go.AddComponent<MeshRenderer>().set_sharedMaterial(DefaultMaterial());
    return go;
}

void MeshRenderer::HashDrawState(DrawStateHash& hash) const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    const Mesh* mesh = filter ? filter->sharedMesh().get() : nullptr;
    // Added even when null, so that losing the mesh shows in the hash; the version catches edits
    // made to the same mesh in place.
    hash.Add(mesh);
    if (mesh) hash.Add(mesh->version());
}

}  // namespace engine
