/*
 * Defines the templates for impacts, explosions, bullets, launched and thrown explosives, barrels,
 * gas tanks and pop-up targets. A Build function fills an empty root with shapes, physics, sounds
 * and a script, and a Prefab wraps that builder and is registered under a name. The public getters
 * hand out one prefab per kind, created on first request, and builders use the same getters to
 * reach the templates they spawn, such as a bullet's impacts or a grenade's explosion. Materials
 * and sound clips are kept in statics, so instances of a template share them.
 */
#include "content/projectile_templates.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/actor_templates.h"
#include "content/particle_burst.h"
#include "content/primitive_shapes.h"
#include "content/sound_synth.h"
#include "content/sounds/effect_sounds.h"
#include "effects/explosion_script.h"
#include "effects/explosive_barrel_script.h"
#include "effects/gas_tank_script.h"
#include "effects/grenade_script.h"
#include "effects/impact_script.h"
#include "effects/projectile.h"
#include "effects/projectile_script.h"
#include "effects/surface_tags.h"
#include "effects/target_script.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"

using namespace engine;
using namespace Velmora::Brackfield;

namespace content {

namespace {

using Clips = std::vector<std::shared_ptr<AudioClip>>;

// A template that is also found by its name.
Prefab Named(const char* name, Prefab::Builder build) {
    // Each call makes and registers a new prefab, so callers keep the result in a static instead
    // of calling again.
    Prefab prefab(name, std::move(build));
    Prefab::Register(prefab);
    return prefab;
}

// A sound at the object's place, started by script.
AudioSource& AddSound(GameObject& go, float minDistance = 1.0f) {
    AudioSource& source = go.AddComponent<AudioSource>();
    // Fully positional: volume and direction follow the object's place in the world.
    source.set_spatialBlend(1.0f);
    source.set_playOnAwake(false);
    // Within this distance the sound plays at full volume. The explosion passes 6 where the other
    // sounds keep 1, so it carries further.
    source.set_minDistance(minDistance);
    return source;
}

// Filled by position in the tables below, so the order of the fields matters. The metal puff reads
// as speed 7, size 0.04, lifetime 0.25, cone 50, gravity 1.5 and count 16: small sparks that fly
// at most about 1.75 units.
struct Burst {
    Color color;
    float speed;
    float size;
    float lifetime;
    // Impacts use 30 to 50 for a spray away from the surface; the explosion uses 180 to throw
    // particles in all directions.
    float cone;
    // Negative values make particles rise, as the fireball (-0.1) and the smoke (-0.05) do.
    float gravity;
    int count;
};
ParticleSystem& AddBurst(GameObject& go, const Burst& burst) {
    ParticleSystem& particles = go.AddComponent<ParticleSystem>();
    // Without this the system would start by itself; the number of particles to release goes to
    // ParticleBurst instead of an emission rate.
    particles.set_playOnAwake(false);
    particles.set_startColor(burst.color);
    particles.set_startSpeed(burst.speed);
    particles.set_startSize(burst.size);
    particles.set_startLifetime(burst.lifetime);
    particles.set_coneAngle(burst.cone);
    particles.set_gravityModifier(burst.gravity);
    go.AddComponent<ParticleBurst>().count = burst.count;
    return particles;
}

// ---------------------------------------------------------------- sounds

const Clips& ExplosionSounds() {
    // Synthesised once, on the first call, and shared by the explosions after that.
    static const Clips clips = [] {
        Clips made;
        for (int i = 0; i < sounds::kExplosionVariants; ++i)
            made.push_back(sounds::ExplosionSound(i));
        return made;
    }();
    return clips;
}

struct SurfaceLook {
    const char* name;
    Color mark;
    Burst puff;
    sounds::Surface sound;
    // False leaves out the flat mark and keeps only the puff and the sound.
    bool leavesMark;
};

// The rows are picked by the enum's number, so they must stand in the order of Surface. A new
// surface needs its row at the matching place, and there is no range check.
const SurfaceLook& Look(Surface surface) {
    static const SurfaceLook looks[] = {
        {"BloodImpact",
         Color(0.45f, 0.02f, 0.02f, 1.0f),
         {Color(0.7f, 0.05f, 0.05f, 1.0f), 2.0f, 0.1f, 0.35f, 40.0f, 1.0f, 14},
         sounds::Surface::Flesh,
         true},
        {"MetalImpact",
         Color(0.15f, 0.15f, 0.17f, 1.0f),
         {Color(1.0f, 0.85f, 0.4f, 1.0f), 7.0f, 0.04f, 0.25f, 50.0f, 1.5f, 16},
         sounds::Surface::Metal,
         true},
        {"DirtImpact",
         Color(0.2f, 0.14f, 0.08f, 1.0f),
         {Color(0.45f, 0.33f, 0.2f, 1.0f), 2.5f, 0.15f, 0.6f, 30.0f, 0.8f, 14},
         sounds::Surface::Dirt,
         true},
        {"ConcreteImpact",
         Color(0.12f, 0.12f, 0.12f, 1.0f),
         {Color(0.7f, 0.7f, 0.68f, 1.0f), 3.0f, 0.12f, 0.5f, 35.0f, 0.5f, 14},
         sounds::Surface::Concrete,
         true},
        // A mark would float beside a body that walks on.
        {"NextImpact",
         Color(0.45f, 0.02f, 0.02f, 1.0f),
         {Color(0.8f, 0.1f, 0.5f, 1.0f), 2.5f, 0.12f, 0.4f, 45.0f, 0.6f, 18},
         sounds::Surface::Flesh,
         false},
    };
    return looks[int(surface)];
}

// The first call makes the clips for all surfaces, the outer index being the surface and the inner
// one the variant. Blood and Next both use the flesh sound but hold separate sets of clips.
const Clips& ImpactSounds(Surface surface) {
    static const std::vector<Clips> clips = [] {
        std::vector<Clips> all;
        // Relies on Next being the last value of Surface; one added after it would get no clips,
        // and the lookup below would run past the end.
        for (int s = 0; s <= int(Surface::Next); ++s) {
            Clips variants;
            for (int i = 0; i < sounds::kImpactVariants; ++i)
                variants.push_back(sounds::ImpactSound(Look(Surface(s)).sound, i));
            all.push_back(std::move(variants));
        }
        return all;
    }();
    return clips[size_t(surface)];
}

// ---------------------------------------------------------------- effects

void BuildImpact(GameObject& root, Surface surface) {
    const SurfaceLook& look = Look(surface);
    // The root looks along the surface normal: +z points out of the surface.
    if (look.leavesMark) {
        // One slot per surface, empty until that surface's first impact is built. Later impacts
        // reuse the material, so bullet marks do not each bring their own.
        static std::shared_ptr<Material> marks[int(Surface::Next) + 1];
        auto& mark = marks[int(surface)];
        if (!mark) mark = MakeMaterial(look.mark, false);
        // The mark is 0.004 thick and centred 0.003 out, so it spans 0.001 to 0.005 along the
        // normal. It stays clear of the surface and does not flicker against it.
        ShapeChild(root, "Mark", PrimitiveType::Cube, Vector3(0.0f, 0.0f, 0.003f),
                   Vector3(0.07f, 0.07f, 0.004f), mark);
    }
    AddBurst(Child(root, "Puff"), look.puff);
    ImpactScript& impact = root.AddComponent<ImpactScript>();
    // Well beyond the longest puff, dirt with 0.6 seconds, so the despawn does not cut the
    // particles short.
    impact.despawnTimer = 4.0f;
    impact.impactSounds = ImpactSounds(surface);
    impact.audioSource = AddSound(root);
}

void BuildExplosion(GameObject& root) {
    // Raised by half a unit, so the light falls on the ground around the blast instead of sitting
    // in it.
    GameObject& flash = Child(root, "Flash", Vector3(0.0f, 0.5f, 0.0f));
    Light& light = flash.AddComponent<Light>();
    light.set_type(LightType::Point);
    light.set_color(Color(1.0f, 0.6f, 0.25f, 1.0f));
    light.set_intensity(6.0f);
    light.set_range(15.0f);
    // The explosion switches it on for its flash.
    light.set_enabled(false);
    AddBurst(Child(root, "Fireball"),
             {Color(1.0f, 0.55f, 0.15f, 1.0f), 6.0f, 0.9f, 0.5f, 180.0f, -0.1f, 40});
    AddBurst(Child(root, "Smoke"),
             {Color(0.35f, 0.33f, 0.3f, 1.0f), 2.0f, 1.6f, 2.0f, 180.0f, -0.05f, 24});
    ExplosionScript& explosion = root.AddComponent<ExplosionScript>();
    // Has to outlast the smoke, whose particles live for 2 seconds.
    explosion.despawnTime = 3.0f;
    explosion.lightDuration = 0.06f;
    explosion.lightFlash = light;
    explosion.explosionSounds = ExplosionSounds();
    explosion.audioSource = AddSound(root, 6.0f);
}

// ---------------------------------------------------------------- projectiles

const std::shared_ptr<Material>& TracerMaterial() {
    // One unlit material for every bullet, so the streak stays bright in shadow.
    static const auto material = MakeMaterial(Color(1.0f, 0.9f, 0.45f, 1.0f), false);
    return material;
}

// The tracer is 0.5 long and centred 0.25 back, so it runs from the bullet's centre to half a unit
// behind it. The collider radius of 0.03 applies unscaled, as the root keeps its scale of 1.
void BuildBullet(GameObject& root) {
    root.set_layer(kProjectileLayer);
    Rigidbody& body = root.AddComponent<Rigidbody>();
    body.set_mass(0.01f);
    root.AddComponent<SphereCollider>().set_radius(0.03f);
    // A streak behind the bullet, so a shot can be followed by eye.
    ShapeChild(root, "Tracer", PrimitiveType::Sphere, Vector3(0.0f, 0.0f, -0.25f),
               Vector3(0.03f, 0.03f, 0.5f), TracerMaterial());
    Projectile& projectile = root.AddComponent<Projectile>();
    projectile.destroyAfter = 3.0f;
    projectile.destroyOnImpact = false;
    projectile.minDestroyTime = 0.01f;
    projectile.maxDestroyTime = 0.05f;
    // One impact template for each surface. The lists are filled through ImpactPrefab, so bullets
    // share the registered templates.
    projectile.bloodImpactTemplates = {ImpactPrefab(Surface::Blood)};
    projectile.metalImpactTemplates = {ImpactPrefab(Surface::Metal)};
    projectile.dirtImpactTemplates = {ImpactPrefab(Surface::Dirt)};
    projectile.concreteImpactTemplates = {ImpactPrefab(Surface::Concrete)};
    projectile.NextTemplates = {ImpactPrefab(Surface::Next)};
}

// A steady stream, unlike AddBurst. The half turn about the up axis makes the child's forward
// point to the root's back.
ParticleSystem& AddTrail(GameObject& root, const char* name, const Color& color, float lifetime,
                         float size) {
    GameObject& go = Child(root, name);
    // Blown out of the back.
    go.transform().set_localRotation(AngleAxis(180.0f, Vec3::up));
    ParticleSystem& trail = go.AddComponent<ParticleSystem>();
    trail.set_startColor(color);
    trail.set_startLifetime(lifetime);
    trail.set_startSize(size);
    trail.set_startSpeed(1.0f);
    trail.set_coneAngle(15.0f);
    // The rate times the lifetime gives the particles alive at once: about 60 for the smoke (1
    // second) and 9 for the flame (0.15 seconds).
    trail.set_emissionRate(60.0f);
    return trail;
}

void BuildExplosiveProjectile(GameObject& root) {
    root.set_layer(kProjectileLayer);
    // Applies to the collider and the trail children as well, so sizes below are in units of the
    // scaled root.
    root.transform().set_localScale(Vector3(0.16f));
    static const auto shell = MakeMaterial(Color(0.3f, 0.35f, 0.25f, 1.0f));
    AddShape(root, PrimitiveType::Sphere, shell);
    Rigidbody& body = root.AddComponent<Rigidbody>();
    body.set_mass(1.0f);
    // 0.5 x 0.16 = 0.08 in the world, the same as the drawn sphere.
    root.AddComponent<SphereCollider>().set_radius(0.5f);
    ProjectileScript& script = root.AddComponent<ProjectileScript>();
    script.explosionTemplate = ExplosionPrefab();
    script.despawnTime = 10.0f;
    // A blast for a shooting range, not for a whole map.
    script.radius = 8.0f;
    script.power = 20.0f;
    script.usesParticles = true;
    script.smokeParticles = AddTrail(root, "Smoke", Color(0.5f, 0.5f, 0.5f, 1.0f), 1.0f, 0.25f);
    script.flameParticles = AddTrail(root, "Flame", Color(1.0f, 0.6f, 0.2f, 1.0f), 0.15f, 0.15f);
    // Equal to the lifetime of a smoke particle above, so the two should be changed together.
    script.destroyDelay = 1.0f;
}

void BuildHandGrenade(GameObject& root) {
    root.set_layer(kProjectileLayer);
    // The lever's figures are scaled too: its height of 0.5 becomes 0.07 in the world, and the
    // collider radius of 0.5 also becomes 0.07.
    root.transform().set_localScale(Vector3(0.14f));
    static const auto olive = MakeMaterial(Color(0.25f, 0.3f, 0.15f, 1.0f));
    static const auto steel = MakeMaterial(Color(0.6f, 0.6f, 0.6f, 1.0f));
    AddShape(root, PrimitiveType::Sphere, olive);
    ShapeChild(root, "Lever", PrimitiveType::Cube, Vector3(0.2f, 0.45f, 0.0f),
               Vector3(0.15f, 0.5f, 0.2f), steel);
    Rigidbody& body = root.AddComponent<Rigidbody>();
    body.set_mass(1.0f);
    body.set_angularDrag(0.5f);
    // It tumbles from the throw's spin but does not roll away on landing.
    body.set_maxAngularVelocity(7.0f);
    SphereCollider& collider = root.AddComponent<SphereCollider>();
    collider.set_radius(0.5f);
    // A small rebound, so the grenade hops once or twice instead of stopping dead.
    collider.set_bounciness(0.3f);
    GrenadeScript& grenade = root.AddComponent<GrenadeScript>();
    grenade.explosionTemplate = ExplosionPrefab();
    // A hand throw of 12 to 18 m/s.
    grenade.minimumForce = 600.0f;
    // Both limits work out at 50 units of force per m/s for the mass of 1 set above (600 / 12 and
    // 900 / 18), so a change of mass changes the throw speed as well.
    grenade.maximumForce = 900.0f;
    grenade.radius = 8.0f;
    grenade.power = 100.0f;
    static const auto clack = MakeNoiseBurst(
        "Grenade Clack", {.seconds = 0.12f, .decay = 0.02f, .brightness = 0.7f, .seed = 21});
    AudioSource& sound = AddSound(root);
    sound.set_clip(clack);
    // Takes the audio source with the clip already on it, whereas the impact and explosion scripts
    // get their clips and source separately.
    grenade.impactSound = sound;
}

// ---------------------------------------------------------------- props

void BuildBarrel(GameObject& root) {
    root.set_tag(std::string(Tags::ExplosiveBarrel));
    static const auto red = MakeMaterial(Color(0.75f, 0.1f, 0.08f, 1.0f));
    static const auto band = MakeMaterial(Color(0.15f, 0.15f, 0.15f, 1.0f));
    // The built-in cylinder is 2 high, so a scale of 0.45 gives 0.9, and centred at 0.45 it stands
    // from 0 to 0.9. The root's origin is therefore at the foot, and the box collider below has
    // the same extent.
    ShapeChild(root, "Drum", PrimitiveType::Cylinder, Vector3(0.0f, 0.45f, 0.0f),
               Vector3(0.6f, 0.45f, 0.6f), red);
    // The bands are 0.62 wide against the drum's 0.6, so they stand out by 0.01 and are not hidden
    // inside it.
    for (float y : {0.25f, 0.65f})
        ShapeChild(root, "Band", PrimitiveType::Cylinder, Vector3(0.0f, y, 0.0f),
                   Vector3(0.62f, 0.02f, 0.62f), band);
    root.AddComponent<Rigidbody>().set_mass(10.0f);
    BoxCollider& box = root.AddComponent<BoxCollider>();
    box.set_size(Vector3(0.6f, 0.9f, 0.6f));
    box.set_center(Vector3(0.0f, 0.45f, 0.0f));
    root.AddComponent<ExplosiveBarrelScript>().explosionTemplate = ExplosionPrefab();
}

void BuildGasTank(GameObject& root) {
    root.set_tag(std::string(Tags::GasTank));
    static const auto yellow = MakeMaterial(Color(0.9f, 0.75f, 0.1f, 1.0f));
    static const auto steel = MakeMaterial(Color(0.5f, 0.5f, 0.55f, 1.0f));
    // The body reaches from 0 to 0.8 and the valve from 0.8 to 0.9, so the single box of height
    // 0.9 covers both.
    ShapeChild(root, "Body", PrimitiveType::Cylinder, Vector3(0.0f, 0.4f, 0.0f),
               Vector3(0.3f, 0.4f, 0.3f), yellow);
    ShapeChild(root, "Valve", PrimitiveType::Cube, Vector3(0.0f, 0.85f, 0.0f),
               Vector3(0.08f, 0.1f, 0.08f), steel);
    root.AddComponent<Rigidbody>().set_mass(3.0f);
    BoxCollider& box = root.AddComponent<BoxCollider>();
    box.set_size(Vector3(0.3f, 0.9f, 0.3f));
    box.set_center(Vector3(0.0f, 0.45f, 0.0f));
    GasTankScript& tank = root.AddComponent<GasTankScript>();
    tank.explosionTemplate = ExplosionPrefab();
    // No attack and a decay far longer than the clip keep the level practically flat, so the loop
    // has no audible swell or drop where it starts over.
    static const auto hiss = MakeNoiseBurst("Gas Hiss", {.seconds = 1.0f,
                                                         .attack = 0.0f,
                                                         .decay = 1000.0f,
                                                         .brightness = 0.9f,
                                                         .volume = 0.4f,
                                                         .seed = 31});
    AudioSource& vent = AddSound(root);
    vent.set_clip(hiss);
    // Loops once started, but AddSound has turned off play on awake, so the tank is silent until
    // something starts the vent.
    vent.set_loop(true);
    tank.ventSound = vent;
}

// Only the plate carries the tag, the collider and the script. It can tip about its hinge while
// the stand, a sibling shape under the root, stays put.
void BuildPopUpTarget(GameObject& root) {
    static const auto post = MakeMaterial(Color(0.3f, 0.3f, 0.3f, 1.0f));
    static const auto white = MakeMaterial(Color(0.92f, 0.92f, 0.9f, 1.0f));
    static const auto red = MakeMaterial(Color(0.8f, 0.1f, 0.1f, 1.0f));
    ShapeChild(root, "Stand", PrimitiveType::Cube, Vector3(0.0f, 0.025f, 0.0f),
               Vector3(0.8f, 0.05f, 0.3f), post);
    // The plate's origin is its hinge, at the stand's top.
    GameObject& plate = Child(root, "Plate", Vector3(0.0f, 0.05f, 0.0f));
    plate.set_tag(std::string(Tags::Target));
    // Centred 0.55 above the hinge with a height of 1, so the board spans 0.05 to 1.05 and leaves
    // a small gap for turning. The collider repeats the same numbers.
    ShapeChild(plate, "Board", PrimitiveType::Cube, Vector3(0.0f, 0.55f, 0.0f),
               Vector3(0.6f, 1.0f, 0.04f), white);
    // The board's front face is at z = -0.02. The disc is 0.01 thick and centred at -0.025, so it
    // lies on that face from -0.03 to -0.02.
    GameObject& bull = ShapeChild(plate, "Bull", PrimitiveType::Cylinder,
                                  Vector3(0.0f, 0.7f, -0.025f), Vector3(0.25f, 0.005f, 0.25f), red);
    // A cylinder stands upright by default; the quarter turn points its flat end along z, towards
    // the shooter.
    bull.transform().set_localRotation(AngleAxis(90.0f, Vec3::right));
    BoxCollider& box = plate.AddComponent<BoxCollider>();
    box.set_size(Vector3(0.6f, 1.0f, 0.04f));
    box.set_center(Vector3(0.0f, 0.55f, 0.0f));
    TargetScript& target = plate.AddComponent<TargetScript>();
    static const auto ping = MakeTone("Target Ping", {.seconds = 0.4f, .frequency = 1400.0f});
    static const auto click =
        MakeNoiseBurst("Target Up", {.seconds = 0.08f, .decay = 0.015f, .brightness = 0.6f});
    target.downSound = ping;
    target.upSound = click;
    target.audioSource = AddSound(plate);
}

// One template per builder, made and registered on first use.
template <void (*Build)(GameObject&)>
Prefab Once(const char* name) {
    // There is one static per Build function, not per name: `name` counts only on the first call
    // for a builder and is ignored afterwards.
    static const Prefab prefab = Named(name, Build);
    return prefab;
}

}  // namespace

// The first request, for whichever surface, creates and registers the templates of all of them;
// later calls only look one up.
Prefab ImpactPrefab(Surface surface) {
    static const std::vector<Prefab> prefabs = [] {
        std::vector<Prefab> all;
        // The builder captures `s` by value, so each prefab keeps its own surface after the loop
        // has ended. The push order makes the index equal to the enum's number, which the lookup
        // below depends on.
        for (int s = 0; s <= int(Surface::Next); ++s)
            all.push_back(Named(Look(Surface(s)).name,
                                [s](GameObject& root) { BuildImpact(root, Surface(s)); }));
        return all;
    }();
    return prefabs[size_t(surface)];
}

// Used by the builders of the launched projectile, grenade, barrel and gas tank. BuildExplosion
// itself asks for no other template, so the chain ends here.
Prefab ExplosionPrefab() {
    return Once<BuildExplosion>("Explosion");
}

Prefab BulletPrefab() {
    return Once<BuildBullet>("Bullet");
}

Prefab ExplosiveProjectilePrefab() {
    return Once<BuildExplosiveProjectile>("ExplosiveProjectile");
}

Prefab HandGrenadePrefab() {
    return Once<BuildHandGrenade>("HandGrenade");
}

Prefab ExplosiveBarrelPrefab() {
    return Once<BuildBarrel>("ExplosiveBarrel");
}

Prefab GasTankPrefab() {
    return Once<BuildGasTank>("GasTank");
}

Prefab PopUpTargetPrefab() {
    return Once<BuildPopUpTarget>("PopUpTarget");
}

// Prefabs are registered only when their getter first runs, so a lookup by name could miss one
// that nobody has asked for yet. Calling this beforehand closes that gap, and calling it again
// registers nothing twice.
void RegisterProjectileTemplates() {
    for (int s = 0; s <= int(Surface::Next); ++s) ImpactPrefab(Surface(s));
    // A new getter has to be added to this list to be found by name from the start. The entries
    // must share one signature, taking nothing and returning a Prefab, which is why the impacts
    // have a loop of their own.
    for (auto make : {ExplosionPrefab, BulletPrefab, ExplosiveProjectilePrefab, HandGrenadePrefab,
                      ExplosiveBarrelPrefab, GasTankPrefab, PopUpTargetPrefab})
        make();
}

}  // namespace content
