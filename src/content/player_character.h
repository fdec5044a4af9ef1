#pragma once
// The first-person player of a map: the actor body of the mode (armed human or nextbot) with the
// character, its movement, input, cameras, arms and (for the human) the inventory.
//
//   engine::Instantiate(content::PlayerCharacterPrefab(mode), spawnPoint, spawnRotation);
#include "platform/core/prefab.h"
#include "progression/player_enum.h"

namespace engine {
class GameObject;
class InputActionMap;
class PlayerInput;
}  // namespace engine

namespace content {

// Eye height above the feet comes from the character controller (nine tenths of it); the
// nextbot's camera sits this much higher, on top of its picture.
inline constexpr float kNextbotCameraRaise = 0.8f;

// "PlayerCharacter" (Hunman) or "NextbotPlayerCharacter" (Nextbots).
engine::Prefab PlayerCharacterPrefab(PlayerEnum mode);

// A PlayerInput on `go` holding its own copy of the player's action asset (map "Player"), with
// no handlers yet; null (logged through the kit's log) if the asset cannot be read. `extend`
// (may be empty) adds to the copy's map before its bindings are taken up.
engine::PlayerInput* AddPlayerActions(
    engine::GameObject& go, const std::function<void(engine::InputActionMap&)>& extend = {});
// The player's keyboard choices of the settings on the "Player" map; one that names no key or
// no binding is logged and the authored key stays.
void ApplyBindingOverrides(engine::InputActionMap& map);

}  // namespace content
