#pragma once
// Behaviour attached to an animator state: its hooks run during the animation update when a
// layer enters, plays and leaves the state. Controllers hold a prototype; every animator that
// plays the controller gets its own copy, so a behaviour may cache what it looks up.
#include "platform/anim/animator_state_info.h"

namespace engine {

class Animator;

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;

    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/,
                              int /*layerIndex*/) {}
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/,
                               int /*layerIndex*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/,
                             int /*layerIndex*/) {}
};

}  // namespace engine
