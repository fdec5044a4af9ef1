#pragma once
// Footsteps per ground surface, walking and running: one step per clip, the clip as long as
// the time between two steps, so a looping source steps at the gait's rate.
#include <memory>
#include <string_view>

namespace engine {
class AudioClip;
}

namespace content::sounds {

// What a foot or a bullet meets.
enum class Surface { Concrete, Metal, Dirt, Grass, Wood, Tiles, Flesh };
inline constexpr int kSurfaceCount = 7;

// A ground's tag ("Metal", "Dirt", "Grass", "Wood", "Tiles", "Concrete"; the projectiles'
// surface tags among them) as a surface; any other tag gives `otherwise`.
Surface SurfaceOfTag(std::string_view tag, Surface otherwise);
const char* ToString(Surface surface);

inline constexpr float kWalkingStepSeconds = 0.5f;
inline constexpr float kRunningStepSeconds = 0.3f;

std::shared_ptr<engine::AudioClip> FootstepSound(Surface surface, bool running);

}  // namespace content::sounds
