#pragma once
// The physics gun's aids in a scene: the beam, the axis arrows on the held object, and a panel
// (shown while the gun is in hand) with its snapping slider, the snapping label, the mode
// switches and turn buttons that feed the gun's rotation input.
namespace engine {
class Transform;
class World;
}  // namespace engine

namespace content {

// `screen` is the on-foot panel of the scene's canvas (1920 x 1080 units).
void BuildPhysicsGunAids(engine::World& world, engine::Transform& screen);

}  // namespace content
