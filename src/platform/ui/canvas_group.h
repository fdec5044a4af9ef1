#pragma once
// A fading group: its alpha multiplies the opacity of every element below it; it can make the
// controls below non-interactable and let pointers pass through them.
#include "platform/core/component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    CanvasGroup();
    ~CanvasGroup() override;

    float alpha() const { return alpha_; }
    void set_alpha(float alpha) { alpha_ = alpha; }
    bool interactable() const { return interactable_; }
    void set_interactable(bool interactable) { interactable_ = interactable; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void set_blocksRaycasts(bool blocksRaycasts) { blocksRaycasts_ = blocksRaycasts; }
    // Groups further up do not apply below this one.
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void set_ignoreParentGroups(bool ignore) { ignoreParentGroups_ = ignore; }

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

// What the groups above an element (and on it) allow.
struct CanvasGroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // The state for an element, from its own object up.
    static CanvasGroupState For(const Component& element);
    // Combines a group below the state.
    CanvasGroupState With(const CanvasGroup& group) const;
};

}  // namespace engine
