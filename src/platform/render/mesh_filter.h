#pragma once
// Holds the mesh that the mesh renderer on the same object draws.
#include <memory>

#include "platform/core/component.h"
#include "platform/render/mesh.h"

namespace engine {

class MeshFilter : public Component {
public:
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void set_sharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
    void set_mesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }

private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
