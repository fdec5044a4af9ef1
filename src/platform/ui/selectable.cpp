#include "platform/ui/selectable.h"

#include "platform/ui/canvas_group.h"

namespace engine {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() { UpdateTransition(true); }

void Selectable::OnDisable() {
    inside_.clear();
    down_.clear();
    UpdateTransition(true);
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroupState::For(*this).interactable; }

Selectable::State Selectable::currentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (isPointerDown() && isPointerInside()) return State::Pressed;
    if (isPointerInside()) return State::Highlighted;
    return State::Normal;
}

void Selectable::UpdateTransition(bool instant) {
    Graphic* g = targetGraphic.get();
    if (!g || transition != Transition::ColorTint) return;
    Color c = colors.normalColor;
    switch (currentState()) {
        case State::Normal: c = colors.normalColor; break;
        case State::Highlighted: c = colors.highlightedColor; break;
        case State::Pressed: c = colors.pressedColor; break;
        case State::Disabled: c = colors.disabledColor; break;
    }
    g->CrossFadeColor(c * colors.colorMultiplier, instant ? 0.0f : colors.fadeDuration);
}

void Selectable::OnPointerEnter(PointerEventData& e) {
    inside_.insert(e.pointerId);
    UpdateTransition();
}

void Selectable::OnPointerExit(PointerEventData& e) {
    inside_.erase(e.pointerId);
    UpdateTransition();
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (!IsInteractable()) return;
    down_.insert(e.pointerId);
    UpdateTransition();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    down_.erase(e.pointerId);
    UpdateTransition();
}

}  // namespace engine
