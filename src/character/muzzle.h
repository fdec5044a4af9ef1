/*
 * Keeps the muzzle's parts as fields and exposes them through the muzzle interface, with Effect as
 * the one method that acts on them. The particle system and the light are each optional for
 * Effect.
 */
#pragma once
// The muzzle: flash particles and a short flash of light per shot, and the shot's sound.
#include <memory>

#include "character/muzzle_behaviour.h"
#include "platform/core/ref.h"

namespace Velmora::Brackfield {

class Muzzle : public MuzzleBehaviour {
public:
    engine::Ref<engine::Transform> socket;
    std::shared_ptr<engine::Sprite> sprite;
    std::shared_ptr<engine::AudioClip> audioClipFire;
    int flashParticlesCount = 5;
    float flashLightDuration = 0.05f;
    engine::Ref<engine::ParticleSystem> particles;
    engine::Ref<engine::Light> flashLight;

    // Hands out the raw pointer held by the reference, null when no socket is set; the particle
    // and light getters do the same.
    engine::Transform* GetSocket() const override { return socket.get(); }
    std::shared_ptr<engine::Sprite> GetSprite() const override { return sprite; }
    std::shared_ptr<engine::AudioClip> GetAudioClipFire() const override { return audioClipFire; }
    engine::ParticleSystem* GetParticlesFire() const override { return particles.get(); }
    int GetParticlesFireCount() const override { return flashParticlesCount; }
    engine::Light* GetFlashLight() const override { return flashLight.get(); }
    float GetFlashLightDuration() const override { return flashLightDuration; }
    void Effect() override;

private:
    // Started by Effect; waits flashLightDuration seconds before the light goes out.
    engine::Routine DisableLight();
};

}  // namespace Velmora::Brackfield
