#pragma once
// The first-person arms' state machine and each weapon's own one, with keyframed clips. Every
// action state's clip ends with the event that tells the character the action is over; without it
// the character would stay blocked in that action.
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AnimatorController;
class RuntimeAnimatorController;
}  // namespace engine

namespace content {

// Paths below the arms' animator object that the clips move.
// The weapons hang below a mount that holds their place in front of the camera, so the clips move
// them about that place.
inline constexpr const char* kArmsWeaponMountName = "Weapon Mount";
inline constexpr const char* kArmsWeaponsName = "Weapons";
inline constexpr const char* kArmsWeaponsPath = "Weapon Mount/Weapons";
inline constexpr const char* kArmLeftPath = "Arm Left/Upper Arm";
inline constexpr const char* kArmRightPath = "Arm Right/Upper Arm";

// How long a weapon takes to reload, which is all that differs between the weapons' arm clips.
struct ReloadTiming {
    float reload = 1.6f;
    float reloadEmpty = 2.0f;
};

// The arms: layers "Layer Base", "Layer Holster", "Layer Actions", "Layer Overlay",
// "Layer Actions Arm Left" and "Layer Actions Arm Right". Shared by every weapon.
const std::shared_ptr<engine::AnimatorController>& ArmsController();
// The arms with the reload clips of one weapon (the same state machine, so switching weapons
// keeps the layers' states).
std::shared_ptr<engine::RuntimeAnimatorController> ArmsControllerFor(const std::string& weapon,
                                                                     ReloadTiming timing);
// A weapon's own state machine: "Idle", "Fire", "Reload", "Reload Open", "Reload Empty",
// "Bolt Action"; bools "Reloading" and "Slide Back".
const std::shared_ptr<engine::AnimatorController>& WeaponController();

// Which state raises which end event, for checks and tools.
struct ActionEnd {
    const char* layer;
    const char* state;
    const char* event;
};
const std::vector<ActionEnd>& ArmsActionEnds();

}  // namespace content
