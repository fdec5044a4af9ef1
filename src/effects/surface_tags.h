#pragma once
// The tags that projectiles and blasts read on what they strike (exact, case-sensitive).
#include <string_view>

namespace Velmora::Brackfield::Tags {

inline constexpr std::string_view Blood = "Blood";
inline constexpr std::string_view Metal = "Metal";
inline constexpr std::string_view Dirt = "Dirt";
inline constexpr std::string_view Concrete = "Concrete";
inline constexpr std::string_view HitZone = "HitZone";
inline constexpr std::string_view Target = "Target";
inline constexpr std::string_view ExplosiveBarrel = "ExplosiveBarrel";
inline constexpr std::string_view GasTank = "GasTank";
// The player and the humans: blasts pass them by, explosive projectiles fly through them.
inline constexpr std::string_view Player = "Player";

}  // namespace Velmora::Brackfield::Tags
