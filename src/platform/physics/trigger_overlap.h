#pragma once
// Private to the physics library: the overlap test of trigger pairs. A trigger needs only a yes
// or a no, so a pair of convex shapes with a trigger on either side gets no contact manifold and
// no penetration solve: its shapes are tested for overlap alone (spheres, capsules and boxes by
// plain distances, the rest by GJK), and a pair of two objects that nothing simulates keeps its
// last answer until either is placed again.
#include <vector>

#include "platform/physics/physics_internal.h"

namespace engine::detail {

// Two objects of a trigger pair found overlapping in a step (child indices of compounds, else
// -1), and whether both were at rest.
struct TriggerOverlap {
    const btCollisionObject* object0;
    const btCollisionObject* object1;
    int child0, child1;
    bool resting;
};

// Tests the pair (whose rules let it meet) and adds what overlaps to `overlaps`, one entry per
// pair of touching parts. False when its shapes are not all convex (a triangle mesh), for the
// contact manifolds to decide.
bool TestTriggerPair(btBroadphasePair& pair, const btCollisionObject* o0,
                     const btCollisionObject* o1, bool resting,
                     std::vector<TriggerOverlap>& overlaps);

}  // namespace engine::detail
