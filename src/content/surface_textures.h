#pragma once
// The maps' surface textures, drawn pixel by pixel from a fixed seed: brick, concrete, floor
// tiles, grass, wood planks and metal panels. Each tiles seamlessly and keeps a mip chain with
// trilinear, anisotropic sampling, so floors stay calm into the distance. They are made once
// per process (PrepareSurfaceTextures at start) and shared by every map.
#include <memory>
#include <vector>

#include "platform/math/color.h"
#include "platform/render/color32.h"

namespace engine {
class Material;
class Texture2D;
}  // namespace engine

namespace content {

enum class Pattern { Brick, Concrete, Tiles, Grass, Wood, Metal };
inline constexpr Pattern kPatterns[] = {Pattern::Brick, Pattern::Concrete, Pattern::Tiles,
                                        Pattern::Grass, Pattern::Wood,     Pattern::Metal};
inline constexpr int kSurfaceTextureSize = 256;

const char* PatternName(Pattern pattern);
// The tag a solid block of the pattern carries, so footsteps and bullet impacts know what it is
// ("Concrete" for brick).
const char* SurfaceTagOf(Pattern pattern);
// The pixels (kSurfaceTextureSize square, bottom row first), drawn anew on every call.
std::vector<engine::Color32> DrawPattern(Pattern pattern);
// The shared texture, drawn on first use.
const std::shared_ptr<engine::Texture2D>& PatternTexture(Pattern pattern);
// Draws every surface texture now, each on a thread of its own (the program calls it at start,
// so a map's load does not).
void PrepareSurfaceTextures();
// Lets go of the drawn textures (materials that hold one keep it); the next use draws anew.
void ForgetSurfaceTextures();

// A lit material of the surface tinted by `tint`, mapped by world position (one repeat of the
// texture every `metresPerRepeat` metres on each face), so blocks of any size show bricks and
// planks of one size and neighbouring blocks line up; 0 keeps the mesh's own uv (round parts).
std::shared_ptr<engine::Material> PatternMaterial(
    Pattern pattern, const engine::Color& tint = engine::Color::white(),
    float metresPerRepeat = 4.0f);

}  // namespace content
