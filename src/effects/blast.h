#pragma once
// The blast every explosion shares (explosive projectiles, hand grenades, barrels, gas tanks):
// each collider within the radius, except those tagged "Player", is pushed away when it moves
// with a rigid body, and sets off the scenery prop it belongs to: a pop-up target is hit, a
// barrel explodes, a gas tank is hit and goes off shortly after. Actor bodies ("HitZone") take
// hits only from blasts that deal them.
#include "platform/math/math.h"

class AI;

namespace engine {
class Component;
class GameObject;
class Prefab;
}  // namespace engine

namespace Velmora::Brackfield {

struct BlastSettings {
    // Explosion force at the centre, falling off to nothing at `radius`.
    float force = 0.0f;
    float radius = 0.0f;
    float upwardsModifier = 3.0f;
    // Hits for every actor body in reach; 0 damages nobody.
    int hits = 0;
};

// What a blast reached.
struct BlastResult {
    int actorsHit = 0;
};

// The gas tank's fuse once a blast has reached it.
inline constexpr float kGasTankBlastFuse = 0.05f;

BlastResult Blast(const engine::Vector3& position, const BlastSettings& settings);

// For an object tagged "Target", "ExplosiveBarrel" or "GasTank": sets the flag of the prop on it
// (a blast also cuts a gas tank's fuse to a moment) and returns true; false for any other tag.
enum class SetOffBy { Bullet, Blast };
// Strikes `actor` for the player (a bullet, a blast) with `hits` and reports it to the hit feed.
void HitActor(AI& actor, int hits);

bool SetOffProp(engine::GameObject& object, SetOffBy by);

// A prop going off: its explosion effect where it stands, the blast, and the prop removed at the
// end of the frame.
BlastResult Detonate(engine::Component& prop, const engine::Prefab& explosionTemplate,
                     const BlastSettings& settings);

}  // namespace Velmora::Brackfield
