#pragma once
// Gives the camera on the same object its own sky material in place of RenderSettings::skybox.
#include <memory>
#include <utility>

#include "platform/core/component.h"
#include "platform/render/material.h"

namespace engine {

class Skybox : public Component {
public:
    const std::shared_ptr<Material>& material() const { return material_; }
    void set_material(std::shared_ptr<Material> material) { material_ = std::move(material); }

private:
    std::shared_ptr<Material> material_;
};

}  // namespace engine
