#pragma once
// A bullet hole or puff of dust: sounds once and goes away after `despawnTimer` seconds.
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace Velmora::Brackfield {

class ImpactScript : public engine::Component {
public:
    float despawnTimer = 10.0f;
    std::vector<std::shared_ptr<engine::AudioClip>> impactSounds;
    engine::Ref<engine::AudioSource> audioSource;

    void Start() override;
};

}  // namespace Velmora::Brackfield
