#pragma once
// Every map of the menu, one row each: the scene a map button loads, its title and how its tile
// (also its loading picture) is drawn. The menu's buttons, its selection line and the loading
// screen read the row; a map is added with its row here and its scene in scenes.cpp.
#include <span>

#include "platform/render/color32.h"

namespace content {

// How a map's picture is drawn by our pixel code (192 x 108).
struct MapPictureShape {
    enum class Kind {
        Plan,     // from above: ground, blocks in rows and columns, a path through them
        Sandbox,  // the sandbox's grass, ramps, obstacles and car
        Portals,  // a portal hall: its walls, the two portals, and a doorway to another sky
    };
    Kind kind = Kind::Plan;
    engine::Color32 ground{};   // Plan: the ground. Portals: the walls.
    engine::Color32 block{};    // Plan: the blocks. Portals: the sky beyond the doorway.
    engine::Color32 path{};     // Plan: the path.
    int rows = 0, columns = 0;  // Plan: blocks.  [Limits: 1..10 each for a plan]
    bool ring = false;          // Plan: a path round the edge too.
    bool doorway = false;       // Portals: the doorway between two skies.
};

struct MapDefinition {
    int buildIndex;     // the scene its button loads: its menu position + 1  [Limits: >= 1]
    const char* scene;  // the scene's registered name
    const char* title;  // the menu's title
    MapPictureShape picture;
};

// In menu order. The first kTimedMapCount are the timed maps.
std::span<const MapDefinition> MenuMaps();

}  // namespace content
