#pragma once
// Explosions, bullet impacts per surface and the pickup chime. Each clip is made once and shared.
#include <memory>

#include "content/sounds/footstep_sounds.h"

namespace engine {
class AudioClip;
}

namespace content::sounds {

inline constexpr int kExplosionVariants = 3;
std::shared_ptr<engine::AudioClip> ExplosionSound(int variant);

inline constexpr int kImpactVariants = 2;
std::shared_ptr<engine::AudioClip> ImpactSound(Surface surface, int variant);

// Something good taken: a rising arpeggio.
std::shared_ptr<engine::AudioClip> PickupSound();

}  // namespace content::sounds
