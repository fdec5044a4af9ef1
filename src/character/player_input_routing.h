#pragma once
// Which handler on the player each action of the map "Player" reaches. The handlers receive every
// phase; "Throttle", "Right", "Light" and "Break" reach nothing on the first-person player.
namespace engine {
class GameObject;
class PlayerInput;
}  // namespace engine

namespace Velmora::Brackfield {

// Adds the handlers of the components found on `player` (and below it) to `input`. A handler
// whose component is gone by the time its action fires does nothing.
void RoutePlayerInput(engine::PlayerInput& input, engine::GameObject& player);

}  // namespace Velmora::Brackfield
