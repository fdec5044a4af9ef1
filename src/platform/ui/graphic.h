#pragma once
// A drawn element: a colour, whether pointers can hit it, and the tint a control lays over it.
#include "platform/math/color.h"
#include "platform/ui/ui_behaviour.h"

namespace engine {

class UiPainter;
struct CanvasGroupState;

class Graphic : public UIBehaviour {
public:
    Graphic();
    ~Graphic() override;

    Color color() const { return color_; }
    void set_color(Color color) { color_ = color; }
    // Pointers hit this element (and so reach the handlers on it and above it).
    bool raycastTarget() const { return raycastTarget_; }
    void set_raycastTarget(bool raycastTarget) { raycastTarget_ = raycastTarget; }

    // The tint of a control's state, faded over `duration` seconds of unscaled time.
    void CrossFadeColor(Color target, float duration);
    Color tint() const { return tint_; }
    Color tintTarget() const { return tintTarget_; }
    // Advances the tint fade (the event system calls this once per frame).
    void UpdateTint(float unscaledDeltaTime);

    // What is drawn: color × tint × the groups' alpha.
    Color DrawColor(float groupAlpha) const;
    // Emits the element; `alpha` is the groups' alpha.
    virtual void Draw(UiPainter& painter, const RectLayout& layout, float alpha) const = 0;

private:
    Color color_ = Color::white();
    bool raycastTarget_ = true;
    Color tint_ = Color::white();
    Color tintFrom_ = Color::white();
    Color tintTarget_ = Color::white();
    float fadeDuration_ = 0.0f;
    float fadeElapsed_ = 0.0f;
};

}  // namespace engine
