#pragma once
// Loops the walking or running sound while the player moves on the ground.
#include <memory>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
}  // namespace engine

namespace Velmora::Brackfield {

class MovementBehaviour;

class FootstepPlayer : public engine::Component {
public:
    engine::Ref<MovementBehaviour> movementBehaviour;
    engine::Ref<engine::Animator> characterAnimator;
    engine::Ref<engine::AudioSource> audioSource;
    // Compared with the squared speed.
    float minVelocityMagnitude = 1.0f;
    std::shared_ptr<engine::AudioClip> audioClipWalking;
    std::shared_ptr<engine::AudioClip> audioClipRunning;

    void Awake() override;
    void Update() override;
};

}  // namespace Velmora::Brackfield
