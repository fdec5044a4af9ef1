#pragma once
// A weapon's muzzle: the shot's sound, the flash particles and light.
#include <memory>

#include "platform/core/component.h"

namespace engine {
class AudioClip;
class Light;
class ParticleSystem;
class Sprite;
class Transform;
}  // namespace engine

namespace Velmora::Brackfield {

class MuzzleBehaviour : public engine::Component {
public:
    // Where the flash and the shot leave the barrel.
    virtual engine::Transform* GetSocket() const = 0;
    virtual std::shared_ptr<engine::Sprite> GetSprite() const = 0;
    virtual std::shared_ptr<engine::AudioClip> GetAudioClipFire() const = 0;
    virtual engine::ParticleSystem* GetParticlesFire() const = 0;
    virtual int GetParticlesFireCount() const = 0;
    virtual engine::Light* GetFlashLight() const = 0;
    virtual float GetFlashLightDuration() const = 0;
    // The muzzle flash of one shot.
    virtual void Effect() = 0;
};

}  // namespace Velmora::Brackfield
