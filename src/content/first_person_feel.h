#pragma once
// The feel of the first-person view: the authored feel preset (sway, jump, fall and landing
// curves and state offsets of the camera and of the held item), each weapon's view-motion data
// and display pictures, the motions on both appliers, the arms' IK, and the weapon display.
//
//   content::AddFirstPersonFeel(player);   // on a player built by PlayerCharacterPrefab
#include <memory>

#include "content/weapon_definitions.h"

namespace engine {
class GameObject;
}
namespace Velmora::Brackfield {
class FeelPreset;
}

namespace content {

// Where the feel goes on the player's rig.
inline constexpr const char* kWorldCameraPath = "Camera Rig/Camera Height/World Camera";
inline constexpr const char* kCameraMotionName = "Camera Motion";

const std::shared_ptr<Velmora::Brackfield::FeelPreset>& FirstPersonFeelPreset();

// The view-motion data of one weapon (offsets, lowering, leaning, recoil by its kind and rate)
// and its attachments' display icons.
void AddWeaponFeel(engine::GameObject& weapon, const WeaponDefinition& stats);

// Adds everything to a player built by PlayerCharacterPrefab (logs and does nothing on a rig
// without the parts it needs).
void AddFirstPersonFeel(engine::GameObject& player);

}  // namespace content
