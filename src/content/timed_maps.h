#pragma once
// The three timed maps (build indices 1 to 3): a town block, an office floor and a warehouse.
// Each has its navigation, MovePos points, pickups, the tutorial's pages and target, every panel
// of the match and both on-screen control sets.
namespace engine {
class World;
}

namespace content {

void BuildTownMap(engine::World& world);
void BuildOfficeMap(engine::World& world);
void BuildWarehouseMap(engine::World& world);

}  // namespace content
