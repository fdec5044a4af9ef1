/*
 * Tracks which pointers are over a control and which press it, and tints the target graphic to
 * match. The pointer handlers edit two sets of pointer ids and then call UpdateTransition, which
 * works the state out afresh from those sets, the control's own flag and the canvas groups. No
 * state is stored, so a changed flag or group shows at the next update.
 */
#include "platform/ui/selectable.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"

namespace engine {

Selectable::Selectable() {
    auto* n = EventSystem::NodeOf(gameObject(), true);
    // The first Selectable on an object keeps the node's slot; a later one leaves it alone.
    if (!n->selectable) n->selectable = this;
}

Selectable::~Selectable() {
    if (auto* n = EventSystem::NodeOf(gameObject(), false); n && n->selectable == this)
        n->selectable = nullptr;
    EventSystem::Prune(gameObject());
    EventSystem::Leave(gameObject(), nullptr, this);
}

void Selectable::Awake() {
    if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    UpdateTransition(true);
}

void Selectable::OnDisable() {
    // Forgetting the pointers keeps the control from coming back pressed or highlighted when it is
    // enabled again.
    inside_.clear();
    down_.clear();
    UpdateTransition(true);
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroupState::For(*this).interactable;
}

Selectable::State Selectable::currentState() const {
    return StateWith(CanvasGroupState::For(*this).interactable);
}

Selectable::State Selectable::StateWith(bool groupsAllow) const {
    if (!interactable_ || !groupsAllow) return State::Disabled;
    // A press alone is not enough: dragging the only pointer off the control shows Normal, and
    // returning before the release shows Pressed again.
    if (isPointerDown() && isPointerInside()) return State::Pressed;
    if (isPointerInside()) return State::Highlighted;
    return State::Normal;
}

void Selectable::UpdateTransition(bool instant) {
    UpdateTransition(currentState(), instant);
}

void Selectable::UpdateTransition(State state, bool instant) {
    Graphic* g = targetGraphic_.get();
    if (!g || transition_ != Transition::ColorTint) return;
    Color c = colors_.normalColor;
    switch (state) {
        case State::Normal:
            c = colors_.normalColor;
            break;
        case State::Highlighted:
            c = colors_.highlightedColor;
            break;
        case State::Pressed:
            c = colors_.pressedColor;
            break;
        case State::Disabled:
            c = colors_.disabledColor;
            break;
    }
    g->CrossFadeColor(c * colors_.colorMultiplier, instant ? 0.0f : colors_.fadeDuration);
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
    // Not gated by IsInteractable, so a control switched off during a press still lets go of the
    // pointer id.
    down_.erase(e.pointerId);
    UpdateTransition();
}

}  // namespace engine
