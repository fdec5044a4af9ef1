#pragma once
// An explosion's flash, fire and bang: the light flashes for `lightDuration` seconds, a clip of
// `explosionSounds` plays, and the object goes away after `despawnTime` seconds. The blast itself
// belongs to whatever exploded.
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace engine {
class AudioClip;
class AudioSource;
class Light;
}  // namespace engine

namespace Velmora::Brackfield {

class ExplosionScript : public engine::Component {
public:
    float despawnTime = 10.0f;
    float lightDuration = 0.02f;
    engine::Ref<engine::Light> lightFlash;
    std::vector<std::shared_ptr<engine::AudioClip>> explosionSounds;
    engine::Ref<engine::AudioSource> audioSource;

    void Start() override;

private:
    engine::Routine LightFlash();
};

}  // namespace Velmora::Brackfield
