#pragma once
// The car's engine: one second of a four-cylinder at idle that loops without a seam; the car
// raises its pitch and volume with speed and throttle while it plays.
#include <memory>

namespace engine {
class AudioClip;
}

namespace content::sounds {

// Seconds of one turn of the loop.
inline constexpr float kEngineLoopSeconds = 1.0f;
std::shared_ptr<engine::AudioClip> EngineSound();

}  // namespace content::sounds
