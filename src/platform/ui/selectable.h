#pragma once
// A control that pointers act on: interactable or not, and tinting its target graphic by state
// (normal, highlighted under a pointer, pressed, disabled).
#include <set>

#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_behaviour.h"

namespace engine {

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.961f, 0.961f, 0.961f, 1.0f};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

class Selectable : public UIBehaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    enum class Transition { None, ColorTint };
    enum class State { Normal, Highlighted, Pressed, Disabled };

    Selectable();
    ~Selectable() override;

    Transition transition() const { return transition_; }
    void set_transition(Transition transition) { transition_ = transition; }
    const ColorBlock& colors() const { return colors_; }
    void set_colors(const ColorBlock& colors) { colors_ = colors; }
    // The graphic tinted by state; the Graphic on the same object when not set.
    const Ref<Graphic>& targetGraphic() const { return targetGraphic_; }
    void set_targetGraphic(Ref<Graphic> graphic) { targetGraphic_ = graphic; }

    bool interactable() const { return interactable_; }
    void set_interactable(bool value) { interactable_ = value; }
    // The flag and every fading group above allow interaction.
    bool IsInteractable() const;
    State currentState() const;
    // The state when the groups above allow interaction or not (known from the layout pass).
    State StateWith(bool groupsAllow) const;
    bool isPointerInside() const { return !inside_.empty(); }
    bool isPointerDown() const { return !down_.empty(); }
    // Applies the tint of the current state (the event system calls this every frame).
    void UpdateTransition(bool instant = false);
    void UpdateTransition(State state, bool instant);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

private:
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    Ref<Graphic> targetGraphic_;
    bool interactable_ = true;
    std::set<int> inside_;  // pointers over the control
    std::set<int> down_;    // pointers pressing it
};

}  // namespace engine
