#pragma once
// The main menu scene and what its map list knows about the maps.
#include <string>

namespace engine {
class SceneManager;
class World;
}  // namespace engine

namespace content {

// Menu positions 0 to 2 are the timed maps (build indices 1 to 3); then the sandbox (4) and the
// two portal maps (5, 6), listed once they are registered.
inline constexpr int kTimedMapCount = 3;
inline constexpr int kMaxMenuMaps = 6;

// The name shown for the map at menu position `map`.
std::string MapTitle(int map);
// How many maps the menu offers with the scenes registered now.
int MenuMapCount(const engine::SceneManager& scenes);

void BuildMenuScene(engine::World& world);

}  // namespace content
