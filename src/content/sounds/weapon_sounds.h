#pragma once
// The guns: a report per family of weapon, the reload's clicks and clacks, the dry click of an
// empty gun, the rustle of holstering and the whoosh of a knife or a throw. Each clip is made once
// and shared.
#include <memory>

namespace engine {
class AudioClip;
}

namespace content::sounds {

enum class GunFamily {
    Pistol,
    Revolver,
    Shotgun,
    Smg,
    Rifle,
    Sniper,
    MachineGun,
    Launcher,
    Energy
};
inline constexpr int kGunFamilyCount = 9;

std::shared_ptr<engine::AudioClip> GunshotSound(GunFamily family);
// A magazine out, a pause, a magazine in and the action worked, spread over `seconds`.
std::shared_ptr<engine::AudioClip> ReloadSound(float seconds);
// One shell pushed into a tube magazine.
std::shared_ptr<engine::AudioClip> ShellInsertSound();
// A bolt or pump worked: back, then home.
std::shared_ptr<engine::AudioClip> ActionSound();
std::shared_ptr<engine::AudioClip> DryFireSound();
// Cloth and a latch: a weapon put away or drawn.
std::shared_ptr<engine::AudioClip> HolsterSound();
// An arm swung through the air (variants differ in speed and colour).
std::shared_ptr<engine::AudioClip> SwingSound(int variant);
inline constexpr int kSwingVariants = 3;

}  // namespace content::sounds
