/*
 * Gives the name of a RoleState as constant text that the caller must not free.
 */
#include "actors/role_state.h"

const char* ToString(RoleState state) {
    switch (state) {
        case RoleState::SandboxNone:
            return "SandboxNone";
        case RoleState::None:
            return "None";
        case RoleState::Tutorial:
            return "Tutorial";
        case RoleState::Idle:
            return "Idle";
        case RoleState::Walk:
            return "Walk";
        case RoleState::Sick:
            return "Sick";
        case RoleState::Dead:
            return "Dead";
        case RoleState::Flee:
            return "Flee";
        case RoleState::Attack:
            return "Attack";
    }
    // Reached only by a value outside the enum, such as a stored 9; with no default case above,
    // compilers can warn about a state left out.
    return "Unknown";
}
