/*
 * Turns each row of the weapon table into a child object of the holder, with gun model, sounds,
 * muzzle flash and display picture. BuildInventory puts the Inventory on the holder, then runs
 * BuildWeapon once per row. BuildWeapon takes the row's own numbers and the measurements of its
 * weapon kind, creates the parts and hands them to the weapon's attachment manager. The same
 * measurements size both the model and the flat picture, so a change to a kind shows in both. The
 * picture and the model use separate layout numbers for grip, magazine and scope.
 */
#include "content/first_person_weapons.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "character/grip.h"
#include "character/inventory.h"
#include "character/laser.h"
#include "character/magazine.h"
#include "character/muzzle.h"
#include "character/scope.h"
#include "character/weapon.h"
#include "character/weapon_animation_event_handler.h"
#include "character/weapon_attachment_manager.h"
#include "content/first_person_animation.h"
#include "content/primitive_shapes.h"
#include "content/projectile_templates.h"
#include "content/sounds/weapon_sounds.h"
#include "physics_gun/physics_gun_interaction_behavior.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/color32.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite.h"
#include "platform/render/texture_2d.h"

namespace content {

using namespace engine;
using Velmora::Brackfield::Weapon;

namespace {

using K = WeaponKind;
using A = Ammunition;

// The muzzle's flash: a burst of bright particles and a point light for a few hundredths of a
// second.
void AddMuzzle(GameObject& muzzleObject, const WeaponDefinition& stats) {
    auto& muzzle = muzzleObject.AddComponent<Velmora::Brackfield::Muzzle>();
    muzzle.socket = &muzzleObject.transform();
    // A row without a sound leaves the muzzle's own clip untouched.
    if (stats.sound) muzzle.audioClipFire = sounds::GunshotSound(*stats.sound);
    // Weapons that fire several pellets at once get twice the burst: 12 particles instead of 6.
    muzzle.flashParticlesCount = stats.shotCount > 1 ? 12 : 6;
    muzzle.flashLightDuration = 0.04f;
    GameObject& flash = Child(muzzleObject, "Flash");
    auto& particles = flash.AddComponent<ParticleSystem>();
    particles.set_startColor(Color(1.0f, 0.8f, 0.35f));
    particles.set_startLifetime(0.05f);
    particles.set_startSpeed(2.0f);
    particles.set_startSize(0.05f);
    // With a rate of zero nothing streams out between shots; the size of a burst is set by
    // flashParticlesCount.
    particles.set_emissionRate(0.0f);
    muzzle.particles = &particles;
    auto& light = flash.AddComponent<Light>();
    light.set_type(LightType::Point);
    light.set_color(Color(1.0f, 0.75f, 0.4f));
    light.set_intensity(2.0f);
    light.set_range(6.0f);
    // The light starts off, or the gun would glow before its first shot.
    light.set_enabled(false);
    muzzle.flashLight = &light;
}

// The weapon's picture for the display: its side view drawn in its colours on a clear ground,
// muzzle to the right, at 160 pixels per metre.
std::shared_ptr<Sprite> WeaponPicture(const WeaponDefinition& stats,
                                      const WeaponKindDefinition& shape) {
    // Pictures are kept for the whole run, keyed by slot. The lookup inserts an empty entry for a
    // new slot, and the assignment at the end fills it through the same reference. Two rows with
    // one slot number would therefore share the first row's picture.
    static std::map<int, std::shared_ptr<Sprite>> made;
    auto& sprite = made[stats.slot];
    if (sprite) return sprite;
    constexpr int kWidth = 192, kHeight = 64;
    constexpr float kPixelsPerMetre = 160.0f;
    std::vector<Color32> pixels(size_t(kWidth * kHeight), Color32(0, 0, 0, 0));
    // Fills a rectangle given in pixels, clipped to the picture. The far edges are left out, so a
    // stock of zero length paints nothing. Larger y is higher: the scope is drawn above the middle
    // line and the grip below it. Colour channels must lie in 0 to 1, since they are scaled to a
    // byte without clamping.
    auto fill = [&](float x0, float y0, float x1, float y1, const Color& c) {
        const Color32 colour(uint8_t(c.r * 255.0f), uint8_t(c.g * 255.0f), uint8_t(c.b * 255.0f),
                             255);
        for (int y = std::max(0, int(y0)); y < std::min(kHeight, int(y1)); ++y) {
            for (int x = std::max(0, int(x0)); x < std::min(kWidth, int(x1)); ++x) {
                pixels[size_t(y * kWidth + x)] = colour;
            }
        }
    };
    const float length = shape.stock + shape.body + shape.barrel;
    // Centres the gun. A length of 0.8 m is 128 pixels, which leaves 32 on each side. Above 1.2 m
    // this turns negative and both ends are cut off by the clipping in fill.
    const float left = 0.5f * (float(kWidth) - length * kPixelsPerMetre);
    const float mid = 0.55f * kHeight;
    const float body = shape.body * kPixelsPerMetre, stock = shape.stock * kPixelsPerMetre;
    const Color dark(0.08f, 0.08f, 0.08f);
    fill(left, mid - 6.0f, left + stock, mid + 5.0f, shape.color);
    fill(left + stock, mid - 6.0f, left + stock + body, mid + 6.0f, shape.color);
    fill(left + stock, mid + 6.0f, left + stock + body, mid + 9.0f, dark);
    // The bore is a radius in metres, so it is doubled here. A bore of 0.005 would give 1.6 pixels
    // and is raised to 2, so thin barrels stay visible.
    const float bore = std::max(2.0f, 2.0f * shape.bore * kPixelsPerMetre);
    // Because the drawing is centred, the width minus the left margin is the muzzle end.
    fill(left + stock + body, mid - 0.5f * bore, float(kWidth) - left, mid + 0.5f * bore, dark);
    // Grip and magazine hang below the body, with their left edges at 20% and 55% of its length.
    fill(left + stock + 0.2f * body, mid - 20.0f, left + stock + 0.2f * body + 7.0f, mid - 6.0f,
         dark);
    fill(left + stock + 0.55f * body, mid - 18.0f, left + stock + 0.55f * body + 8.0f, mid - 6.0f,
         dark);
    if (stats.scope)
        fill(left + stock + 0.2f * body, mid + 9.0f, left + stock + 0.8f * body, mid + 15.0f, dark);
    sprite = Sprite::Create(Texture2D::Create(kWidth, kHeight, std::move(pixels)),
                            Rect(0.0f, 0.0f, float(kWidth), float(kHeight)), Vector2(0.5f, 0.5f),
                            kPixelsPerMetre);
    sprite->set_name(std::string("Weapon ") + stats.name);
    return sprite;
}

// The scope's axis, or the top of the slide for the open sights.
constexpr float kSlideTop = 0.045f + 0.5f * 0.025f;  // the slide: centre 0.045, 0.025 high
// Clears the slide, whose top is at 0.0575: the scope tube is 0.035 wide, so its underside is at
// 0.0725.
constexpr float kScopeAxis = 0.09f;

// Builds one weapon completely and leaves it inactive. The model points along +z with the receiver
// centred on the origin, so positions along the gun are counted from the middle of the body.
void BuildWeapon(GameObject& holder, const WeaponDefinition& stats) {
    const WeaponKindDefinition& shape = DefinitionOf(stats.kind);
    GameObject& go = Child(holder, stats.name);
    using Velmora::Brackfield::PhysicsGunInteractionBehavior;
    // The physics gun's behaviour is itself a Weapon, so the shared setup below works on either
    // through the base reference. The cast gives both branches the same type, which lets the
    // reference bind to the component itself.
    Weapon& weapon = stats.kind == K::PhysicsGun
                         ? static_cast<Weapon&>(go.AddComponent<PhysicsGunInteractionBehavior>())
                         : go.AddComponent<Weapon>();
    weapon.weaponName = stats.name;
    weapon.GravityGun = stats.kind == K::PhysicsGun;
    weapon.multiplierMovementSpeed = stats.movementSpeed;
    weapon.automatic = stats.automatic;
    weapon.boltAction = stats.boltAction;
    weapon.shotCount = stats.shotCount;
    weapon.spread = stats.spread;
    weapon.projectileImpulse = stats.speed;
    weapon.roundsPerMinutes = stats.rpm;
    // The pump gun loads one shell at a time.
    weapon.cycledReload = stats.kind == K::Shotgun && stats.boltAction;
    // The physics gun grabs things instead of shooting, so it gets no projectile.
    if (!weapon.GravityGun) {
        weapon.projectileTemplate =
            stats.ammunition == A::Explosive ? ExplosiveProjectilePrefab() : BulletPrefab();
    }
    weapon.controller = ArmsControllerFor(stats.name, shape.reload);
    weapon.spriteBody = WeaponPicture(stats, shape);
    // The arms controller above and both reload sounds take their timing from shape.reload, so a
    // new duration there reaches motion and sound together.
    weapon.audioClipReload = sounds::ReloadSound(shape.reload.reload);
    weapon.audioClipReloadEmpty = sounds::ReloadSound(shape.reload.reloadEmpty);
    weapon.audioClipFireEmpty = sounds::DryFireSound();
    weapon.audioClipHolster = sounds::HolsterSound();
    weapon.audioClipUnholster = sounds::HolsterSound();
    weapon.audioClipBoltAction = sounds::ActionSound();
    // Reads the flag set above, so it has to stay after it.
    if (weapon.cycledReload) weapon.audioClipReloadInsert = sounds::ShellInsertSound();
    go.AddComponent<Animator>().set_runtimeAnimatorController(WeaponController());
    go.AddComponent<Velmora::Brackfield::WeaponAnimationEventHandler>();
    auto& attachments = go.AddComponent<Velmora::Brackfield::WeaponAttachmentManager>();

    // The model: receiver, a slide that the weapon's clips move, barrel, grip, stock.
    const auto body = MakeMaterial(shape.color);
    const auto dark = MakeMaterial(Color(0.08f, 0.08f, 0.08f));
    ShapeChild(go, "Receiver", PrimitiveType::Cube, Vector3(0.0f, 0.0f, 0.0f),
               Vector3(0.045f, 0.07f, shape.body), body);
    ShapeChild(go, "Slide", PrimitiveType::Cube, Vector3(0.0f, 0.045f, 0.0f),
               Vector3(0.04f, 0.025f, shape.body * 0.9f), dark);
    GameObject& barrel =
        ShapeChild(go, "Barrel", PrimitiveType::Cylinder,
                   Vector3(0.0f, 0.015f, 0.5f * shape.body + 0.5f * shape.barrel),
                   Vector3(2.0f * shape.bore, 0.5f * shape.barrel, 2.0f * shape.bore), dark);
    // The cylinder stands along y and is two units tall, hence the half length in its scale; the
    // turn lays it along z. With a body of 0.4 and a barrel of 0.3 its centre is at 0.35 and it
    // runs from 0.2, the front of the receiver, to 0.5, where the muzzle is placed.
    barrel.transform().set_localEulerAngles(Vector3(90.0f, 0.0f, 0.0f));
    ShapeChild(go, "Grip", PrimitiveType::Cube, Vector3(0.0f, -0.07f, -0.25f * shape.body),
               Vector3(0.035f, 0.09f, 0.04f), dark);
    // The behaviour goes on the weapon object, not on the Grip cube, which is only a shape.
    go.AddComponent<Velmora::Brackfield::Grip>();
    attachments.gripBehaviour = go.GetComponent<Velmora::Brackfield::Grip>();
    if (shape.stock > 0.0f) {
        ShapeChild(go, "Stock", PrimitiveType::Cube,
                   Vector3(0.0f, -0.01f, -0.5f * shape.body - 0.5f * shape.stock),
                   Vector3(0.04f, 0.07f, shape.stock), body);
    }

    GameObject& magazineObject =
        ShapeChild(go, "Magazine", PrimitiveType::Cube, Vector3(0.0f, -0.08f, 0.15f * shape.body),
                   Vector3(0.03f, 0.1f, 0.05f), dark);
    auto& magazine = magazineObject.AddComponent<Velmora::Brackfield::Magazine>();
    magazine.ammunitionTotal = stats.magazine;
    attachments.magazineArray = {&magazine};

    GameObject& muzzleObject =
        Child(go, "Muzzle", Vector3(0.0f, 0.015f, 0.5f * shape.body + shape.barrel));
    // Adds the Muzzle component that muzzleArray looks up below; the other way round the lookup
    // would find nothing.
    AddMuzzle(muzzleObject, stats);
    // Finds nothing on ordinary firearms, so only the physics gun gets a beam origin and a grab
    // mask.
    if (auto* gun = go.GetComponent<PhysicsGunInteractionBehavior>()) {
        gun->_laserStartPoint = &muzzleObject.transform();
        gun->_grabLayer = kPhysicsGunGrabLayers;
    }
    attachments.muzzleArray = {muzzleObject.GetComponent<Velmora::Brackfield::Muzzle>()};
    // Where the eye looks along the weapon: the scope's axis, or the top of the slide.
    if (stats.kind != K::PhysicsGun)
        Child(go, kWeaponSightName, Vector3(0.0f, SightHeight(stats), 0.0f));

    if (stats.scope) {
        GameObject& scopeObject =
            ShapeChild(go, "Scope", PrimitiveType::Cylinder, Vector3(0.0f, kScopeAxis, 0.0f),
                       Vector3(0.035f, 0.09f, 0.035f), dark);
        scopeObject.transform().set_localEulerAngles(Vector3(90.0f, 0.0f, 0.0f));
        auto& scope = scopeObject.AddComponent<Velmora::Brackfield::Scope>();
        // The lens: tinted glass while aiming, plain metal otherwise.
        scope.materialIndex = 0;
        scope.materialHidden = dark;
        scope.multiplierSpread = 0.1f;
        // A smaller factor means a narrower view and a stronger zoom: applied to a 60 degree view,
        // 0.35 gives 21 degrees and 0.8 gives 48.
        scope.fieldOfViewMultiplierAim = stats.kind == K::Sniper ? 0.35f : 0.8f;
        scope.fieldOfViewMultiplierAimWeapon = 0.7f;
        // One scope serves as both the default and the fitted one; weapons without a scope leave
        // both unset.
        attachments.scopeDefaultBehaviour = &scope;
        attachments.scopeBehaviour = &scope;
    }
    if (stats.laser) {
        GameObject& laserObject = Child(go, "Laser", Vector3(0.03f, 0.0f, 0.3f * shape.body));
        auto& laser = laserObject.AddComponent<Velmora::Brackfield::Laser>();
        // Half the beam's length is 5 and its centre lies 5 m ahead, so it starts at the laser and
        // ends 10 m in front of it.
        GameObject& beam =
            ShapeChild(laserObject, "Beam", PrimitiveType::Cylinder, Vector3(0.0f, 0.0f, 5.0f),
                       Vector3(0.004f, 5.0f, 0.004f), MakeMaterial(Color(1.0f, 0.1f, 0.1f), false));
        beam.transform().set_localEulerAngles(Vector3(90.0f, 0.0f, 0.0f));
        laser.laserTransform = &beam.transform();
        laser.toggleClip = sounds::DryFireSound();
        attachments.laserBehaviour = &laser;
    }
    // Switched off last, once all parts are wired. No weapon is picked here, so after building the
    // whole inventory is hidden.
    go.SetActive(false);
}

}  // namespace

// Gives 0.09 with a scope and 0.0575 without. BuildWeapon places the Sight child at this height,
// so moving the slide or the scope means changing the constants they share.
float SightHeight(const WeaponDefinition& stats) {
    return stats.scope ? kScopeAxis : kSlideTop;
}

// The children follow the order of the table, so the table has to be in slot order. The Inventory
// is added while the holder has no weapons from here yet, so it can look for them only after this
// returns.
void BuildInventory(GameObject& holder) {
    holder.AddComponent<Velmora::Brackfield::Inventory>();
    for (const WeaponDefinition& stats : WeaponDefinitions()) BuildWeapon(holder, stats);
}

}  // namespace content
