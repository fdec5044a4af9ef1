#pragma once
// A gas tank: once hit it vents, thrusting itself along its own up axis (when it has a rigid
// body) while `explosionTimer` runs down, then goes off like a barrel. A blast that reaches a tank
// cuts its timer to a moment, so tanks go off in a chain.
#include "effects/blast.h"
#include "platform/core/component.h"
#include "platform/core/prefab.h"
#include "platform/core/ref.h"

namespace engine {
class AudioSource;
class Rigidbody;
}  // namespace engine

namespace Velmora::Brackfield {

class GasTankScript : public engine::Component {
public:
    // Set by bullets and blasts.
    bool isHit = false;
    // Seconds from the hit to the blast, counted down while hit.
    float explosionTimer = 2.5f;
    // Force of the venting gas, in newtons along the tank's up axis.
    float thrust = 60.0f;
    engine::Prefab explosionTemplate;
    BlastSettings blast{1500.0f, 5.0f, 3.0f, 3};
    // The hiss of the venting gas (played from the hit on).
    engine::Ref<engine::AudioSource> ventSound;

    bool HasGoneOff() const { return goneOff_; }

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

private:
    engine::Ref<engine::Rigidbody> body_;
    bool venting_ = false;
    bool goneOff_ = false;
};

}  // namespace Velmora::Brackfield
