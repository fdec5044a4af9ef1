#pragma once
// The guns: a report per kind of weapon, the reload's clicks and clacks, the dry click of an
// empty gun, the rustle of holstering and the whoosh of a knife or a throw. Each clip is made once
// and shared.
#include <memory>

#include "content/sounds/weapon_kind.h"

namespace engine {
class AudioClip;
}

namespace content::sounds {

// The kinds with a report of their own: every kind before the physics gun, which fires none.
inline constexpr int kGunshotKindCount = int(WeaponKind::PhysicsGun);

// The report of a `kind` of gun; a kind past the last report gets the energy weapon's zap.
std::shared_ptr<engine::AudioClip> GunshotSound(WeaponKind kind);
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
