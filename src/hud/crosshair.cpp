/*
 * Turns the character's state into crosshair size, scale and opacity. Each tick ComputeTargets
 * gives the values to aim for, and Tick moves the current ones towards them: opacities and scale
 * by interpolation, size by a spring. The current values persist between ticks, so a change of
 * state blends in instead of jumping.
 */
#include "hud/crosshair.h"

#include <algorithm>

#include "character/character_behaviour.h"
#include "character/movement_behaviour.h"
#include "kit/log.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace Velmora::Brackfield::Interface {

void Crosshair::Awake() {
    // The base Awake has to run, since it finds the character that Tick needs.
    Element::Awake();
    springCrosshairSizeDelta = Velmora::Spring();
    crosshairVisibility = 1.0f;
}

// The order of the tests is the priority: aiming hides everything, holstering leaves only the dot,
// and running overrides the walking and action cases.
Crosshair::Targets Crosshair::ComputeTargets(const CharacterBehaviour& character,
                                             const MovementBehaviour& movement) const {
    Targets t{defaultScale + spreadIncrease.Evaluate(float(character.GetShotsFired())), 1.0f, 1.0f,
              1.0f};
    if (character.IsAiming()) return {t.size, 0.0f, 0.0f, 0.0f};

    const float vy = movement.GetVelocity().y;
    // Falling counts in full and rising by its speed up to 1: at 0.4 upwards, a jump addition of
    // 50 gives 20.
    const float air = vy < 0.0f ? 1.0f : std::min(1.0f, vy);
    const bool grounded = movement.IsGrounded();
    if (character.IsCrouching()) t.size += crouchingScaleAddition;
    if (character.IsHolstered()) return {t.size, 0.0f, 1.0f, 0.0f};
    if (character.IsRunning()) {
        t.size += (grounded ? 0.0f : air * jumpingScaleAddition) + runningScaleAddition;
        t.visibility = disabledVisibility;
        return t;
    }
    const engine::Vector2 input = character.GetInputMovement();
    // Uses the squared input length: a full push along one axis adds 25 by default, half a push
    // only 6.25.
    t.size += grounded ? movementScaleAddition * (input.x * input.x + input.y * input.y)
                       : air * jumpingScaleAddition;
    const bool busy = character.IsInspecting() || character.IsReloading() ||
                      character.IsMeleeing() || character.IsThrowingGrenade() ||
                      character.IsLowered();
    t.visibility = busy ? disabledVisibility : 1.0f;
    return t;
}

void Crosshair::Tick() {
    CharacterBehaviour* character = characterBehaviour.get();
    if (character && !movementLookedUp_) {
        movementBehaviour =
            engine::Ref<MovementBehaviour>(character->GetComponent<MovementBehaviour>());
        // Set even when the component was not found, so the search is made once per crosshair.
        movementLookedUp_ = true;
    }
    engine::CanvasGroup* crosshairGroup = crosshairCanvasGroup.get();
    engine::CanvasGroup* dotGroup = dotCanvasGroup.get();
    engine::RectTransform* rect = mainRectTransform.get();
    MovementBehaviour* movement = movementBehaviour.get();
    if (!crosshairGroup || !dotGroup || !rect || !character || !movement) {
        Log::ReferenceError(*this, gameObject());
        return;
    }
    const Targets targets = ComputeTargets(*character, *movement);

    const float dt = engine::Time::deltaTime();
    dotVisibility = engine::Mathf::Lerp(dotVisibility, targets.dot, dt * interpolationSpeedDot);
    crosshairLocalScale =
        engine::Mathf::Lerp(crosshairLocalScale, targets.scale, dt * interpolationSpeed);
    crosshairVisibility = engine::Mathf::Lerp(
        crosshairVisibility, engine::Mathf::Clamp01(targets.visibility), dt * interpolationSpeed);

    // The limits apply to the spring's goal: by default, crouching without spread gives 50 - 20 =
    // 30, which is raised to 50.
    const float size = engine::Mathf::Clamp(targets.size, minMaxScale.x, minMaxScale.y);
    springCrosshairSizeDelta.UpdateEndValue(engine::Vector3(size));
    const engine::Vector3& spring = springCrosshairSizeDelta.Evaluate(interpolationSizeDelta);
    rect->set_sizeDelta({spring.x, spring.y});

    rect->transform().set_localScale(engine::Vector3(crosshairLocalScale));
    crosshairGroup->set_alpha(crosshairVisibility);
    dotGroup->set_alpha(dotVisibility);
}

}  // namespace Velmora::Brackfield::Interface
