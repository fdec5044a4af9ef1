/*
 * Lays a set of replacement clips, keyed by the original clip's name, over another controller.
 * SetClip edits the map and moves the revision on, and ResolveClip asks the base first and then
 * applies its own entry. Because the base may itself be an override, both ResolveClip and
 * revision() work through the whole chain.
 */
#include "platform/anim/animator_override_controller.h"

#include "platform/core/log.h"

namespace engine {

AnimatorOverrideController::AnimatorOverrideController(
    std::shared_ptr<RuntimeAnimatorController> base, std::string name)
    : RuntimeAnimatorController(name.empty() && base ? base->name() + " (override)"
                                                     : std::move(name)),
      base_(std::move(base)) {
    // The message calls this->name() because the parameter `name` hides the method and may already
    // be moved from.
    if (!base_)
        Debug::LogError("AnimatorOverrideController '" + this->name() +
                        "' has no controller to override.");
}

void AnimatorOverrideController::SetClip(std::string_view originalClipName,
                                         std::shared_ptr<AnimationClip> replacement) {
    // Counted before the branches, so a removal changes the revision too, even one that erases
    // nothing.
    ++revision_;
    if (!replacement) {
        overrides_.erase(std::string(originalClipName));
        return;
    }
    bool played = false;
    if (const AnimatorController* g = graph()) {
        for (const auto& layer : g->layers())
            for (const auto& state : layer.states)
                if (state->motion() && state->motion()->name() == originalClipName) played = true;
    }
    if (!played) {
        Debug::LogWarningf(
            "AnimatorOverrideController '{}': no state plays a clip named '{}'; the "
            "replacement '{}' has no effect.",
            name(), originalClipName, replacement->name());
    }
    // Stored even after the warning, and moved only here because the warning still reads the
    // replacement's name.
    overrides_[std::string(originalClipName)] = std::move(replacement);
}

std::shared_ptr<AnimationClip> AnimatorOverrideController::GetClip(
    std::string_view originalClipName) const {
    auto it = overrides_.find(std::string(originalClipName));
    return it == overrides_.end() ? nullptr : it->second;
}

std::shared_ptr<AnimationClip> AnimatorOverrideController::ResolveClip(
    const std::shared_ptr<AnimationClip>& original) const {
    // The original's name is looked up before the name of the base's result. If the base turns
    // "Walk" into "Walk Big", an entry here for "Walk" wins, and an entry for "Walk Big" applies
    // only without one.
    if (!original) return nullptr;
    // The base resolves first, so an override of an override replaces by the base's result.
    std::shared_ptr<AnimationClip> clip = base_ ? base_->ResolveClip(original) : original;
    auto it = overrides_.find(original->name());
    if (it == overrides_.end() && clip != original) it = overrides_.find(clip->name());
    return it == overrides_.end() ? clip : it->second;
}

unsigned AnimatorOverrideController::revision() const {
    // A change in either term alone changes the result; the unsigned product wraps by definition.
    return revision_ * 2654435761u + (base_ ? base_->revision() : 0u);
}

}  // namespace engine
