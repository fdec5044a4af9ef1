#pragma once
// How a spring moves: damping, stiffness, the mass that divides the force, and the speed at which
// its time runs.
namespace Velmora {

struct SpringSettings {
    float damping = 15.0f;
    float stiffness = 150.0f;
    float mass = 1.0f;
    float speed = 1.0f;

    static constexpr SpringSettings Default() { return {15.0f, 150.0f, 1.0f, 1.0f}; }
};

}  // namespace Velmora
