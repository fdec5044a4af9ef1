#pragma once
// Templates of the actors and of what they leave behind. Effects and limp bodies remove
// themselves after a while.
#include <memory>

#include "platform/core/prefab.h"
#include "platform/math/color.h"
#include "progression/player_enum.h"

namespace engine {
class World;
class Sprite;
class AnimatorController;
}  // namespace engine
class NextSkin;

namespace content {

inline constexpr float kEffectLifetime = 2.0f;
inline constexpr float kRagdollLifetime = 8.0f;
// Radius of a nextbot's detection trigger.
inline constexpr float kNextbotSight = 12.0f;
// Up to here a nextbot's voice is heard at full volume; beyond it fades with distance.
inline constexpr float kVoiceFullVolumeDistance = 3.0f;

// Layers of a nextbot's detection trigger and of its body. Nextbots neither see nor touch each
// other, so a crowd of them costs no contact pairs among themselves.
inline constexpr int kSightLayer = 8;
inline constexpr int kMonsterLayer = 9;
// Static trigger volumes of a map ("MapDead", "CarIn"), which no nextbot needs to see.
inline constexpr int kZoneLayer = 10;
// Bullets, explosive projectiles and grenades: they pass through each other, through nextbots'
// sight and through the map's zones, so a burst of fire costs no contacts among itself.
inline constexpr int kProjectileLayer = 11;
// Limp bodies: they lie on the map and meet each other, but no nextbot sees them and no actor
// body or map zone reacts to them.
inline constexpr int kRagdollLayer = 16;
// What of the player's own body only others see (the nextbot player's flat image): the player's
// own view leaves it out, so it never shows at the bottom of that view.
inline constexpr int kOwnBodyLayer = 17;
// Sets the scene's layer matrix for the layers above.
void ConfigureActorLayers(engine::World& world);

// A burst shown where an actor dies or a human fires.
engine::Prefab DeathEffectPrefab();
// The limp bodies of a human and of an ally: the figure's jointed bones, hips at the root.
engine::Prefab HummanRagdollPrefab();
engine::Prefab AlliesRagdollPrefab();
// The player's limp body.
engine::Prefab PlayerRollPrefab();

// Flat image body, detection trigger, "HitZone" body collider, agent, animator with "Attack",
// skin holder and death effect. Spawned harmless; its controller sets the state.
engine::Prefab NextbotPrefab();
// Tagged "Player" so nextbots hunt it; agent, the articulated figure with its animator ("Fire"
// on the upper body) fed by the agent's speed, the hidden weapon model in the right hand,
// ragdoll and death effect.
engine::Prefab HummanPrefab();
// The sandbox companion: agent, "HitZone" body, the articulated figure with its animator
// ("Move" and "Attack"), its limp body.
engine::Prefab AlliesPrefab();
// The player's body: a character controller with the Player actor. In nextbot mode it is the
// player's nextbot, tagged "PlyaerHitZone", dangerous, dressed in the selected skin. The death
// sound's source and the panels belong to the scene (the body is hidden when it dies).
engine::Prefab PlayerBodyPrefab(PlayerEnum mode);

// Generated art: a nextbot face on a flat coloured square.
std::shared_ptr<engine::Sprite> NextbotFaceSprite(const engine::Color& color);
// A skin with a generated face and no model.
std::shared_ptr<NextSkin> MakeNextSkin(const char* name, const engine::Color& color, int price);

}  // namespace content
