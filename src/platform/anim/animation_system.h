#pragma once
// The animation phase of the frame: advances every enabled animator, in the order they were
// enabled, by the frame's scaled time (or unscaled time for animators that ask for it).
#include <cstddef>
#include <vector>

#include "platform/core/subsystem.h"

namespace engine {

class Animator;
class World;

class AnimationSystem final : public Subsystem {
public:
    explicit AnimationSystem(World& world) : world_(world) {}
    ~AnimationSystem() override;

    void Animation(float deltaTime) override;

    size_t animatorCount() const { return animators_.size() - holes_; }

private:
    friend class Animator;
    void Register(Animator& animator);
    void Unregister(Animator& animator);
    void Compact();

    World& world_;
    std::vector<Animator*> animators_;
    size_t holes_ = 0;
    bool updating_ = false;
};

}  // namespace engine
