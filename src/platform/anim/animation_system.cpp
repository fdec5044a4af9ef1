/*
 * Keeps the list of enabled animators and advances them once per frame. Each animator stores its
 * own index in the list, so it can be removed without a search. Removal leaves a null slot, which
 * is closed up at once or, during the loop, after it.
 */
#include "platform/anim/animation_system.h"

#include <algorithm>

#include "platform/anim/animator.h"
#include "platform/core/world.h"

namespace engine {

AnimationSystem::~AnimationSystem() {
    // Detached animators then skip Unregister in their own destructors, which would reach into a
    // dead system.
    for (Animator* a : animators_) {
        if (!a) continue;
        a->system_ = nullptr;
        a->systemIndex_ = -1;
    }
}

void AnimationSystem::Register(Animator& animator) {
    if (animator.system_ == this) return;
    animator.system_ = this;
    animator.systemIndex_ = int(animators_.size());
    animators_.push_back(&animator);
}

void AnimationSystem::Unregister(Animator& animator) {
    if (animator.system_ != this) return;
    animators_[size_t(animator.systemIndex_)] = nullptr;
    ++holes_;
    animator.system_ = nullptr;
    animator.systemIndex_ = -1;
    if (!updating_) Compact();
}

void AnimationSystem::Compact() {
    if (holes_ == 0) return;
    std::erase(animators_, nullptr);
    // Erasing nulls shifts later entries: with slot 1 empty, the animator at 2 becomes 1.
    for (size_t i = 0; i < animators_.size(); ++i) animators_[i]->systemIndex_ = int(i);
    holes_ = 0;
}

void AnimationSystem::Animation(float deltaTime) {
    const float unscaled = world_.time().unscaledDeltaTime;
    updating_ = true;
    // Animators enabled during the phase start with the next frame.
    const size_t n = animators_.size();
    for (size_t i = 0; i < n; ++i) {
        Animator* a = animators_[i];
        if (!a) continue;
        const float dt = a->updateMode() == AnimatorUpdateMode::UnscaledTime ? unscaled : deltaTime;
        world_.Guard(*a, "Animation", [&] { a->Advance(dt); });
    }
    updating_ = false;
    Compact();
}

}  // namespace engine
