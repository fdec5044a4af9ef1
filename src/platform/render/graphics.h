#pragma once
// Full-screen copies between textures, the building block of image post-processing.
#include "platform/render/material.h"
#include "platform/render/render_texture.h"

namespace engine {

class Graphics {
public:
    // Draws `source` over all of `destination` through `material` (a plain copy when null); the
    // material's "_MainTex" is `source`. Writing the screen stand-in of OnRenderImage fills the
    // camera's viewport.
    static void Blit(Texture& source, RenderTexture& destination, Material* material = nullptr);
    static void Blit(Texture& source, RenderTexture& destination,
                     const std::shared_ptr<Material>& material) {
        Blit(source, destination, material.get());
    }
};

}  // namespace engine
