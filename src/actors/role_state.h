#pragma once
// The state every actor is in. What each value means depends on the actor class; values are
// fixed because scenes and controllers store them.
#include <cstdint>

enum class RoleState : int32_t {
    SandboxNone = 0,
    None = 1,
    Tutorial = 2,
    Idle = 3,
    Walk = 4,
    Sick = 5,
    Dead = 6,
    Flee = 7,
    Attack = 8,
};

const char* ToString(RoleState state);
