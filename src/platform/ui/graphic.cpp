/*
 * Enters each graphic in its object's node and runs its tint fade: CrossFadeColor sets the goal,
 * UpdateTint moves toward it, and DrawColor applies the result.
 */
#include "platform/ui/graphic.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/ui/event_system.h"

namespace engine {

Graphic::Graphic() {
    EventSystem::NodeOf(gameObject(), true)->graphics.push_back(this);
}

Graphic::~Graphic() {
    if (auto* n = EventSystem::NodeOf(gameObject(), false)) std::erase(n->graphics, this);
    EventSystem::Prune(gameObject());
    EventSystem::Leave(gameObject(), this, nullptr);
}

void Graphic::CrossFadeColor(Color target, float duration) {
    // Asking again for the same target leaves a running fade alone instead of restarting its
    // clock.
    if (target == tintTarget_) return;
    // Starts from the tint shown now, so a fade interrupted halfway does not jump.
    tintFrom_ = tint_;
    tintTarget_ = target;
    fadeDuration_ = duration;
    fadeElapsed_ = 0.0f;
    if (duration <= 0.0f) tint_ = target;
}

void Graphic::UpdateTint(float dt) {
    if (tint_ == tintTarget_) return;
    fadeElapsed_ += dt;
    tint_ = fadeDuration_ <= 0.0f ? tintTarget_
                                  : Lerp(tintFrom_, tintTarget_, fadeElapsed_ / fadeDuration_);
}

Color Graphic::DrawColor(float groupAlpha) const {
    Color c = color_ * tint_;
    c.a *= groupAlpha;
    return c;
}

}  // namespace engine
