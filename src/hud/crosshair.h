#pragma once
// The dynamic crosshair: it widens with the burst's spread, movement, jumps and running,
// shrinks while crouching, fades for actions and while aiming, and follows its size on a spring.
#include "hud/element.h"
#include "motion/spring.h"
#include "platform/anim/animation_curve.h"
#include "platform/math/vector.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine
namespace Velmora::Brackfield {
class MovementBehaviour;
}

namespace Velmora::Brackfield::Interface {

class Crosshair : public Element {
public:
    void Awake() override;
    void Tick() override;

    engine::Ref<engine::CanvasGroup> crosshairCanvasGroup;
    engine::Ref<engine::CanvasGroup> dotCanvasGroup;
    engine::Ref<engine::RectTransform> mainRectTransform;
    engine::Vector2 minMaxScale{50.0f, 200.0f};
    float defaultScale = 50.0f;
    float interpolationSpeed = 7.0f;
    float interpolationSpeedDot = 50.0f;
    Velmora::SpringSettings interpolationSizeDelta = Velmora::SpringSettings::Default();
    float jumpingScaleAddition = 50.0f;
    float crouchingScaleAddition = -20.0f;
    float movementScaleAddition = 25.0f;
    float disabledVisibility = 0.6f;
    float runningScaleAddition = 15.0f;
    // Extra size by the number of shots of the current burst.
    engine::AnimationCurve spreadIncrease;
    engine::Ref<MovementBehaviour> movementBehaviour;
    float crosshairLocalScale = 0.0f;
    float crosshairVisibility = 1.0f;
    float dotVisibility = 0.0f;
    Velmora::Spring springCrosshairSizeDelta;

private:
    struct Targets {
        float size, visibility, dot, scale;
    };
    Targets ComputeTargets(const CharacterBehaviour& character,
                           const MovementBehaviour& movement) const;
    bool movementLookedUp_ = false;
};

}  // namespace Velmora::Brackfield::Interface
