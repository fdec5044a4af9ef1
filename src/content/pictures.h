#pragma once
// Pictures drawn by our own pixel code: the maps' loading pictures, weapon icons, the coin and
// the arrows of the pickers. Each is drawn once and shared.
#include <memory>

namespace engine {
class Sprite;
}

namespace content {

struct WeaponDefinition;

// The loading picture of the map at menu position `map` (0 town block, 1 office floor,
// 2 warehouse, then the sandbox and the portal maps).
std::shared_ptr<engine::Sprite> MapPicture(int map);
// The shop icon of `weapon`, drawn from its row's icon shape.
std::shared_ptr<engine::Sprite> WeaponIcon(const WeaponDefinition& weapon);
std::shared_ptr<engine::Sprite> CoinPicture();

}  // namespace content
