/*
 * Copies an animator's float into a canvas group's alpha, leaving the group untouched while either
 * is missing.
 */
#include "content/animated_opacity.h"

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/refusal.h"
#include "platform/math/mathf.h"
#include "platform/ui/canvas_group.h"

namespace content {

void AnimatedOpacity::LateUpdate() {
    engine::Animator* source = animator.get();
    engine::CanvasGroup* group = canvasGroup.get();
    if (!source || !group) {
        // The flag is never reset, so a lasting gap is reported once, not every frame.
        if (!reported_) engine::Refuse(*this, __func__, "needs an animator and a canvas group.");
        reported_ = true;
        return;
    }
    // An overshoot to 1.2 gives 1.
    group->set_alpha(engine::Mathf::Clamp01(source->GetFloat(parameter)));
}

}  // namespace content
