#pragma once
// Pictures drawn by our own pixel code: the maps' loading pictures, weapon icons, the coin and
// the arrows of the pickers. Each is drawn once and shared.
#include <memory>

namespace engine {
class Sprite;
}

namespace content {

struct MapPictureShape;
struct WeaponDefinition;

// The tile and loading picture of the map at menu position `map` (its row of MenuMaps()), drawn
// once; null for a position without a map.
std::shared_ptr<engine::Sprite> MapPicture(int map);
// A picture drawn afresh from `shape`; null for a plan without blocks.
std::shared_ptr<engine::Sprite> MapPicture(const MapPictureShape& shape);
// The shop icon of `weapon`, drawn from its row's icon shape.
std::shared_ptr<engine::Sprite> WeaponIcon(const WeaponDefinition& weapon);
std::shared_ptr<engine::Sprite> CoinPicture();

}  // namespace content
