#pragma once
// What kind of gun a weapon is: the one list of kinds that the weapon table, the weapon models,
// the feel and the gunshot recipes share. It sits with the sounds because they are the lowest
// library that tells the kinds apart.
namespace content {

enum class WeaponKind {
    Pistol,
    Revolver,
    Shotgun,
    Smg,
    Rifle,
    Sniper,
    MachineGun,
    Launcher,
    Energy,
    PhysicsGun
};
inline constexpr int kWeaponKindCount = 10;

}  // namespace content
