#pragma once
// A small stand-in for the arms state machine: one state and the parameters the view motions
// read, so a test can set them directly.
#include <memory>

#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"

namespace nba::testing {

inline std::shared_ptr<engine::AnimatorController> ArmsParameters() {
    using Type = engine::AnimatorControllerParameterType;
    auto c = engine::AnimatorController::Create("Arms Parameters");
    for (const char* name : {"Running", "Aim", "Crouching", "Leaning"})
        c->AddParameter(name, Type::Bool);
    for (const char* name : {"Leaning Input", "Alpha Action Offset"})
        c->AddParameter(name, Type::Float);
    const int layer = c->AddLayer("Base");
    c->AddState(layer, "Idle");
    return c;
}

}  // namespace nba::testing
