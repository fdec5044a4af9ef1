#pragma once
// A replacement clip set over a controller: the same states, parameters and transitions, with
// clips swapped by the original clip's name. A replacement brings its own length, loop flag,
// events and curves.
//
//   auto skin = std::make_shared<AnimatorOverrideController>(nextbotController);
//   skin->SetClip("Walk", AnimationClip::Create("Walk Big", 1.4f, true));
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/anim/animator_controller.h"

namespace engine {

class AnimatorOverrideController final : public RuntimeAnimatorController {
public:
    explicit AnimatorOverrideController(std::shared_ptr<RuntimeAnimatorController> base,
                                        std::string name = {});

    const std::shared_ptr<RuntimeAnimatorController>& runtimeAnimatorController() const {
        return base_;
    }
    // Replaces every state clip named `originalClipName`; a null clip removes the replacement.
    // A name no state plays is logged and kept (a later base may play it).
    void SetClip(std::string_view originalClipName, std::shared_ptr<AnimationClip> replacement);
    std::shared_ptr<AnimationClip> GetClip(std::string_view originalClipName) const;
    int overridesCount() const { return int(overrides_.size()); }

    const AnimatorController* graph() const override { return base_ ? base_->graph() : nullptr; }
    std::shared_ptr<AnimationClip> ResolveClip(
        const std::shared_ptr<AnimationClip>& original) const override;
    unsigned revision() const override;

private:
    std::shared_ptr<RuntimeAnimatorController> base_;
    std::unordered_map<std::string, std::shared_ptr<AnimationClip>> overrides_;
    unsigned revision_ = 1;
};

}  // namespace engine
