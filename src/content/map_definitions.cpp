/*
 * Holds the menu's maps as one constant table and hands it out as a read-only view. Each row ties
 * a scene to its title and to the settings of its drawn picture.
 */
#include "content/map_definitions.h"

#include "content/scenes.h"

namespace content {

namespace {

using Kind = MapPictureShape::Kind;

// The order matters: the timed maps come first, and a button's position plus one must equal its
// row's buildIndex. Picture fields left out keep their defaults, so Office has no ring path and
// Sandbox sets nothing but its kind.
const MapDefinition kMaps[] = {
    {.buildIndex = 1,
     .scene = "Town",
     .title = "城镇街区",
     .picture = {.kind = Kind::Plan,
                 .ground = {90, 140, 80, 255},  // houses in green, grey streets
                 .block = {190, 120, 90, 255},
                 .path = {110, 110, 115, 255},
                 .rows = 2,
                 .columns = 3,
                 .ring = true}},
    {.buildIndex = 2,
     .scene = "Office",
     .title = "办公楼层",
     .picture = {.kind = Kind::Plan,
                 .ground = {70, 90, 140, 255},  // desks on a blue carpet
                 .block = {200, 200, 190, 255},
                 .path = {160, 160, 170, 255},
                 .rows = 3,
                 .columns = 5}},
    {.buildIndex = 3,
     .scene = "Warehouse",
     .title = "仓库",
     .picture = {.kind = Kind::Plan,
                 .ground = {150, 145, 135, 255},  // crates and racks on concrete
                 .block = {170, 120, 60, 255},
                 .path = {220, 190, 40, 255},
                 .rows = 2,
                 .columns = 6}},
    {.buildIndex = kSandboxBuildIndex,
     .scene = "Sandbox",
     .title = "沙盒",
     .picture = {.kind = Kind::Sandbox}},
    {.buildIndex = kPortalLabBuildIndex,
     .scene = "portal_lab",
     .title = "传送门一",
     .picture = {.kind = Kind::Portals, .ground = {215, 215, 210, 255}}},
    {.buildIndex = kPortalWorldsBuildIndex,
     .scene = "portal_worlds",
     .title = "传送门二",
     .picture = {.kind = Kind::Portals,
                 .ground = {190, 185, 170, 255},
                 .block = {120, 170, 235, 255},
                 .doorway = true}},
};

}  // namespace

// The view points into the static table, so it stays valid for the whole run and copies nothing.
std::span<const MapDefinition> MenuMaps() {
    return kMaps;
}

}  // namespace content
