#include "platform/ui/graphic.h"

namespace engine {

void Graphic::CrossFadeColor(Color target, float duration) {
    if (target == tintTarget_) return;
    tintFrom_ = tint_;
    tintTarget_ = target;
    fadeDuration_ = duration;
    fadeElapsed_ = 0.0f;
    if (duration <= 0.0f) tint_ = target;
}

void Graphic::UpdateTint(float dt) {
    if (tint_ == tintTarget_) return;
    fadeElapsed_ += dt;
    tint_ = fadeDuration_ <= 0.0f ? tintTarget_ : Lerp(tintFrom_, tintTarget_, fadeElapsed_ / fadeDuration_);
}

Color Graphic::DrawColor(float groupAlpha) const {
    Color c = color * tint_;
    c.a *= groupAlpha;
    return c;
}

}  // namespace engine
