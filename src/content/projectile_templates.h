#pragma once
// Templates of what the weapons fire and what it leaves behind, and of the scenery props it sets
// off. Each is also registered by its name (engine::Prefab::Find). A weapon instantiates a
// projectile at its camera and sets the projectile's Rigidbody velocity; the hand grenade throws
// itself.
#include "platform/core/prefab.h"

namespace content {

// "Bullet": one hit on the actor body it strikes, a surface effect by tag.
engine::Prefab BulletPrefab();
// "ExplosiveProjectile": pushes itself off; at its first contact an explosion whose blast gives
// three hits to every actor body in reach.
engine::Prefab ExplosiveProjectilePrefab();
// "HandGrenade": thrown by itself, explodes when its fuse has burnt; pushes, damages nobody.
engine::Prefab HandGrenadePrefab();
// "Explosion": flash, fireball, smoke and bang; removes itself.
engine::Prefab ExplosionPrefab();

// The surfaces a bullet tells apart ("Next" is a struck actor body).
enum class Surface { Blood, Metal, Dirt, Concrete, Next };
// "BloodImpact", "MetalImpact", "DirtImpact", "ConcreteImpact", "NextImpact": a mark, a puff and a
// sound; removes itself.
engine::Prefab ImpactPrefab(Surface surface);

// "ExplosiveBarrel", tagged so: a bullet or a blast sets it off.
engine::Prefab ExplosiveBarrelPrefab();
// "GasTank", tagged so: vents and flies once hit, then explodes.
engine::Prefab GasTankPrefab();
// "PopUpTarget": a stand with a plate tagged "Target" that folds down when hit.
engine::Prefab PopUpTargetPrefab();

// Makes every template above findable by name (they are otherwise made on first use).
void RegisterProjectileTemplates();

}  // namespace content
