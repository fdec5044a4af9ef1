#pragma once
// A pop-up target of the shooting range: a plate on a hinge at its foot. Once something sets
// `isHit` it folds flat, lies there for `downTime` seconds, stands up again and can be hit anew.
#include <memory>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/math/math.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace Velmora::Brackfield {

class TargetScript : public engine::Component {
public:
    // Set by bullets and blasts; cleared when the target stands again.
    bool isHit = false;
    float downTime = 3.0f;
    // Seconds to fold down, and to stand up.
    float animationTime = 0.15f;
    // Folded: turned this many degrees about the hinge, the local x axis (positive: it falls
    // back, away from its front on -z).
    float downAngle = 90.0f;
    std::shared_ptr<engine::AudioClip> downSound;
    std::shared_ptr<engine::AudioClip> upSound;
    engine::Ref<engine::AudioSource> audioSource;

    // Folded down or on its way (isHit alone may be set before the next frame notices it).
    bool IsDown() const { return knockedDown_; }

    void Awake() override;
    void Update() override;

private:
    engine::Routine KnockDown();
    engine::Routine Turn(engine::Quaternion from, engine::Quaternion to);
    void Play(const std::shared_ptr<engine::AudioClip>& clip);

    engine::Quaternion standing_ = engine::QuaternionIdentity();
    bool knockedDown_ = false;
};

}  // namespace Velmora::Brackfield
