#pragma once
// The loaded scene's lighting and sky, kept by the current world's render system and reset to
// the defaults when a scene unloads.
#include <memory>

#include "platform/math/color.h"
#include "platform/render/material.h"

namespace engine {

class RenderSettings {
public:
    // The sky drawn behind cameras that clear to the sky (a "Sky" material, or any other).
    static std::shared_ptr<Material> skybox();
    static void set_skybox(std::shared_ptr<Material> material);
    static Color ambientLight();
    static void set_ambientLight(const Color& c);
    // A procedural sky with the default colours.
    static std::shared_ptr<Material> CreateSkyMaterial(
        const Color& sky = {0.32f, 0.52f, 0.86f, 1.0f},
        const Color& horizon = {0.80f, 0.86f, 0.92f, 1.0f},
        const Color& ground = {0.33f, 0.30f, 0.27f, 1.0f});
};

}  // namespace engine
