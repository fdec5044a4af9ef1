#pragma once
// Gives the camera on the same object its own sky material in place of RenderSettings::skybox.
#include <memory>

#include "platform/core/component.h"
#include "platform/render/material.h"

namespace engine {

class Skybox : public Component {
public:
    std::shared_ptr<Material> material;
};

}  // namespace engine
