#pragma once
// A fast body (a bullet, a grenade) can cover more than a thin wall's thickness in one physics
// step, and the discrete simulation would never see it touch that wall. Before each step such a
// body looks along its velocity for the first solid it would meet in the step; when there is one,
// the body is set against it, so the step makes a real contact there (with its response and its
// contact hooks) instead of passing through.
namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace Velmora::Brackfield {

// True when the body was moved against a collider ahead. `own` is the body's collider: triggers,
// the body's own colliders and colliders it does not collide with (ignored pairs and layers) are
// looked through. Bodies slower than their own size per step are left to the simulation.
bool PlaceAtContactAhead(engine::Rigidbody& body, const engine::Collider& own);

}  // namespace Velmora::Brackfield
