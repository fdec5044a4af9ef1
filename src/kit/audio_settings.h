#pragma once
// How a one-shot sound plays: loudness, 2D/3D blend, and whether its object goes away after.
namespace Velmora::Brackfield {

struct AudioSettings {
    bool automaticCleanup = false;
    float volume = 1.0f;
    float spatialBlend = 0.0f;

    constexpr AudioSettings() = default;
    constexpr AudioSettings(float volumeValue, float spatialBlendValue, bool cleanup)
        : automaticCleanup(cleanup), volume(volumeValue), spatialBlend(spatialBlendValue) {}

    constexpr bool AutomaticCleanup() const { return automaticCleanup; }
    constexpr float Volume() const { return volume; }
    constexpr float SpatialBlend() const { return spatialBlend; }
};

}  // namespace Velmora::Brackfield
