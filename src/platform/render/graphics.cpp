/*
 * Passes a blit on to the render system of whichever world is current at the call.
 */
#include "platform/render/graphics.h"

#include "platform/core/world.h"
#include "platform/render/render_system.h"

namespace engine {

void Graphics::Blit(Texture& source, RenderTexture& destination, Material* material) {
    World::current().GetSubsystem<RenderSystem>().Blit(source, destination, material);
}

}  // namespace engine
