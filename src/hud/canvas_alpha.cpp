/*
 * Moves the canvas group's opacity a step each tick towards full or the unlocked-cursor value.
 */
#include "hud/canvas_alpha.h"

#include "character/character_behaviour.h"
#include "kit/log.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"
#include "platform/ui/canvas_group.h"

namespace Velmora::Brackfield::Interface {

void CanvasAlpha::Tick() {
    engine::CanvasGroup* group = canvasGroup.get();
    CharacterBehaviour* character = characterBehaviour.get();
    if (!group || !character) {
        Log::ReferenceError(*this, gameObject());
        return;
    }
    const float target = character->IsCursorLocked() ? 1.0f : cursorUnlockedAlpha;
    // The step is a share of the remaining gap: at 60 frames per second it is 0.2, so 1.0 heading
    // for 0.6 becomes 0.92.
    group->set_alpha(engine::Mathf::Lerp(group->alpha(), target,
                                         engine::Time::deltaTime() * interpolationSpeed));
}

}  // namespace Velmora::Brackfield::Interface
