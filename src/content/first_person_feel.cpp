/*
 * Gives the first-person player its springy view: sway, recoil, leaning, jump and landing bobs,
 * and the offsets of aiming, running and crouching. The first half builds plain data, curves with
 * their springs, in a preset shared by all players and in sets made for a weapon. The second half
 * hangs the motion components that read this data on two objects, one above the world camera and
 * one at the arms, and ties the hands to the weapon holder. AddFirstPersonFeel runs it all on a
 * finished player: it looks up the rig, changes the hierarchy, and then hands each weapon to
 * AddWeaponFeel.
 */
#include "content/first_person_feel.h"

#include <vector>

#include "character/character.h"
#include "character/character_kinematics.h"
#include "character/grip.h"
#include "character/inventory_behaviour.h"
#include "character/laser.h"
#include "character/lower_weapon.h"
#include "character/magazine.h"
#include "character/movement_behaviour.h"
#include "character/muzzle.h"
#include "character/scope.h"
#include "character/weapon.h"
#include "character/weapon_attachment_manager.h"
#include "content/attachment_icons.h"
#include "content/first_person_animation.h"
#include "content/first_person_weapons.h"
#include "content/primitive_shapes.h"
#include "content/weapon_hud.h"
#include "hud/canvas_spawner.h"
#include "motion/feel_manager.h"
#include "motion/item_animation_data.h"
#include "motion/jump_motion.h"
#include "motion/land_motion.h"
#include "motion/leaning_motion.h"
#include "motion/lowered_motion.h"
#include "motion/motion_applier.h"
#include "motion/offset_motion.h"
#include "motion/recoil_motion.h"
#include "motion/sway_motion.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/render/light.h"
#include "platform/render/particle_system.h"

namespace content {

using namespace engine;
namespace fp = Velmora::Brackfield;
using Velmora::ACurves;
using Velmora::SpringSettings;

namespace {

// ---- curves

// A smooth curve through (time, value) keys.
AnimationCurve Keys(std::initializer_list<std::pair<float, float>> keys) {
    AnimationCurve c;
    for (const auto& key : keys) c.AddKey(key.first, key.second);
    return c;
}
// Zero throughout: the filler for an axis that a motion leaves alone, since a curve set has three
// places, x, y and z.
AnimationCurve Flat() {
    return AnimationCurve::Constant(0.0f, 1.0f, 0.0f);
}
// value = slope × input over the input's range [-1, 1].
AnimationCurve Line(float slope) {
    // Line(-3) runs from 3 at -1 through 0 to -3 at 1, so opposite inputs give mirrored motion.
    return AnimationCurve::Linear(-1.0f, -slope, 1.0f, slope);
}
std::vector<AnimationCurve> Xyz(AnimationCurve x, AnimationCurve y, AnimationCurve z) {
    return {std::move(x), std::move(y), std::move(z)};
}
std::vector<AnimationCurve> None() {
    return Xyz(Flat(), Flat(), Flat());
}

// One spring setting serves both location and rotation. The result is a shared pointer, and the
// callers below put the same set into several states.
std::shared_ptr<ACurves> Curves(std::vector<AnimationCurve> location,
                                std::vector<AnimationCurve> rotation, SpringSettings spring) {
    auto c = std::make_shared<ACurves>();
    c->locationCurves = std::move(location);
    c->rotationCurves = std::move(rotation);
    c->locationSpring = spring;
    c->rotationSpring = spring;
    return c;
}

// ---- the feel preset

fp::SwayDirection Direction(float multiplier, std::vector<AnimationCurve> location,
                            std::vector<AnimationCurve> rotation) {
    // The one multiplier is stored twice, for location and for rotation, so the two stay in
    // proportion.
    return {multiplier, std::move(location), multiplier, std::move(rotation)};
}

// The weapon trails fast turns (moves against them and yaws and rolls after them) and leans
// into strafing; the camera only rolls a little.
std::shared_ptr<fp::SwayData> ItemSway(float amount) {
    // The states differ only in amount; the curve shapes are the same for all of them. Before the
    // multiplier, a full horizontal look input of 1 shifts the weapon by -0.02 in x, yaws it by -3
    // degrees and rolls it by -2.
    auto s = std::make_shared<fp::SwayData>();
    s->look.horizontal =
        Direction(amount, Xyz(Line(-0.02f), Flat(), Flat()), Xyz(Flat(), Line(-3.0f), Line(-2.0f)));
    s->look.vertical =
        Direction(amount, Xyz(Flat(), Line(-0.015f), Flat()), Xyz(Line(3.0f), Flat(), Flat()));
    s->movement.horizontal =
        Direction(amount, Xyz(Line(-0.01f), Flat(), Flat()), Xyz(Flat(), Flat(), Line(-4.0f)));
    s->movement.vertical =
        Direction(amount, Xyz(Flat(), Flat(), Line(-0.012f)), Xyz(Line(1.0f), Flat(), Flat()));
    s->springSettings = {12.0f, 120.0f, 1.0f, 1.0f};
    return s;
}

std::shared_ptr<fp::SwayData> CameraSway(float amount) {
    auto s = std::make_shared<fp::SwayData>();
    s->look.horizontal = Direction(amount, None(), Xyz(Flat(), Flat(), Line(-0.6f)));
    // Looking up or down adds no sway to the camera, but the direction still gets full sets of
    // three flat curves instead of empty vectors.
    s->look.vertical = Direction(amount, None(), None());
    s->movement.horizontal = Direction(amount, None(), Xyz(Flat(), Flat(), Line(-1.5f)));
    s->movement.vertical = Direction(amount, None(), Xyz(Line(0.4f), Flat(), Flat()));
    s->springSettings = {14.0f, 140.0f, 1.0f, 1.0f};
    return s;
}

std::shared_ptr<fp::FeelStateOffset> StateOffset(Vector3 location, Vector3 rotation,
                                                 SpringSettings spring) {
    auto o = std::make_shared<fp::FeelStateOffset>();
    o->offsetLocation = location;
    o->offsetRotation = rotation;
    o->springSettingsLocation = spring;
    o->springSettingsRotation = spring;
    return o;
}

constexpr SpringSettings kOffsetSpring{15.0f, 120.0f, 1.0f, 1.0f};
// Used for the item's aiming offset only; the camera's aiming state stays on kOffsetSpring.
constexpr SpringSettings kAimSpring{20.0f, 260.0f, 1.0f, 1.0f};
// Shared by the jump, fall and landing curves of both the item and the camera.
constexpr SpringSettings kAirSpring{14.0f, 200.0f, 1.0f, 1.0f};

std::shared_ptr<fp::Feel> ItemFeel() {
    // Take-off lifts the muzzle and drops the weapon a little; a fall raises it; a landing dips
    // it and nods it down. The jump curves have 3 keys: they play for the first 3 s of a jump.
    auto jumping = Curves(Xyz(Flat(), Keys({{0, 0}, {0.25f, -0.025f}, {1, -0.01f}}), Flat()),
                          Xyz(Keys({{0, 0}, {0.25f, -3}, {1, -1}}), Flat(), Flat()), kAirSpring);
    // The fall ends away from zero, at 0.02 up and 2 degrees, while the landing curves below come
    // back to 0 at 0.45 s and so leave no lasting shift.
    auto falling = Curves(Xyz(Flat(), Keys({{0, 0}, {0.6f, 0.02f}}), Flat()),
                          Xyz(Keys({{0, 0}, {0.6f, 2}}), Flat(), Flat()), kAirSpring);
    auto landing = Curves(Xyz(Flat(), Keys({{0, 0}, {0.08f, -0.05f}, {0.45f, 0}}), Flat()),
                          Xyz(Keys({{0, 0}, {0.08f, 4}, {0.45f, 0}}), Flat(), Flat()), kAirSpring);
    auto f = std::make_shared<fp::Feel>();
    // The four states hold the same three airborne curve sets, so changing one through a state
    // changes it for all four. The sway data and the offset are made anew for each state.
    auto state = [&](float sway, std::shared_ptr<fp::FeelStateOffset> offset) {
        return fp::FeelState{std::move(offset), ItemSway(sway), jumping, falling, landing};
    };
    f->standing = state(1.0f, StateOffset(Vector3(0.0f), Vector3(0.0f), kOffsetSpring));
    f->crouching = state(0.8f, StateOffset({0, -0.01f, 0}, {0, 0, -3}, kOffsetSpring));
    // No offset here, because the slide onto the sight line depends on the weapon and comes from
    // Offsets.
    f->aiming = state(0.2f, StateOffset(Vector3(0.0f), Vector3(0.0f), kAimSpring));
    f->running = state(1.5f, StateOffset({0, -0.01f, 0}, Vector3(0.0f), kOffsetSpring));
    return f;
}

std::shared_ptr<fp::Feel> CameraFeel() {
    auto jumping =
        Curves(None(), Xyz(Keys({{0, 0}, {0.2f, -1}, {0.8f, 0}}), Flat(), Flat()), kAirSpring);
    // The camera does not move during a fall. The set is flat, not null, so that a state has all
    // three airborne sets filled.
    auto falling = Curves(None(), None(), kAirSpring);
    auto landing = Curves(Xyz(Flat(), Keys({{0, 0}, {0.1f, -0.06f}, {0.5f, 0}}), Flat()),
                          Xyz(Keys({{0, 0}, {0.1f, 1.5f}, {0.5f, 0}}), Flat(), Flat()), kAirSpring);
    auto f = std::make_shared<fp::Feel>();
    auto state = [&](float sway, Vector3 rotation) {
        return fp::FeelState{StateOffset(Vector3(0.0f), rotation, kOffsetSpring), CameraSway(sway),
                             jumping, falling, landing};
    };
    f->standing = state(1.0f, Vector3(0.0f));
    f->crouching = state(0.8f, Vector3(0.0f));
    f->aiming = state(0.3f, Vector3(0.0f));
    // The only camera state with an offset: 1.5 degrees about x, the same direction as the nod of
    // a landing.
    f->running = state(1.4f, {1.5f, 0, 0});
    return f;
}

// ---- per weapon

// Keyed by the shot of the burst: the first shot kicks up and back, a burst climbs and wanders a
// little sideways, and 0 (no burst) is at rest.
std::shared_ptr<fp::RecoilData> ItemRecoil(float kick) {
    // With a kick of 1.3 the first shot pushes the weapon back 0.039 and pitches it up 5.2
    // degrees; by the twelfth it is 0.065 and 9.1. Most of the climb comes in the first three
    // shots, so a long burst levels off. The yaw swings from side to side and is back at 0 on the
    // twelfth. A kick of 0 flattens all keys.
    auto standing = Curves(
        Xyz(Flat(), Flat(),
            Keys({{0, 0}, {1, -0.03f * kick}, {3, -0.045f * kick}, {12, -0.05f * kick}})),
        Xyz(Keys({{0, 0}, {1, -4 * kick}, {3, -6 * kick}, {12, -7 * kick}}),
            Keys({{0, 0}, {2, 0.6f * kick}, {4, -0.5f * kick}, {6, 0.7f * kick}, {12, 0}}), Flat()),
        {18.0f, 280.0f, 1.0f, 1.0f});
    auto r = std::make_shared<fp::RecoilData>();
    r->standingState = standing;
    // Aiming holds the same curve object as standing, so an edit to one shows in both; only the
    // multiplier sets them apart.
    r->aimingState = standing;
    r->aimingStateMultiplier = 0.5f;
    return r;
}

std::shared_ptr<fp::RecoilData> CameraRecoil(float kick) {
    // The camera turns but does not shift, and climbs more slowly than the weapon: with a kick of
    // 1 it is 0.6 degrees up on the first shot, 2 on the fifth and 3 on the fifteenth.
    auto standing =
        Curves(None(),
               Xyz(Keys({{0, 0}, {1, -0.6f * kick}, {5, -2.0f * kick}, {15, -3.0f * kick}}),
                   Keys({{0, 0}, {3, 0.3f * kick}, {6, -0.3f * kick}, {15, 0}}), Flat()),
               {16.0f, 220.0f, 1.0f, 1.0f});
    auto r = std::make_shared<fp::RecoilData>();
    r->standingState = standing;
    r->aimingState = standing;
    r->aimingStateMultiplier = 0.6f;
    return r;
}

// `sight` is where the weapon's sight line sits in front of the arms' camera at rest.
std::shared_ptr<fp::ItemOffsets> Offsets(bool handgun, Vector3 sight) {
    // A sight at x = 0.1, y = -0.08 gives an aiming shift of -0.1 and 0.08, which brings it to 0
    // on both axes. Its z is not used: the pull towards the eye is fixed, 0.06 for a handgun and
    // 0.12 otherwise. A zero sight, which SightInArms returns when it finds none, leaves only that
    // pull.
    auto o = std::make_shared<fp::ItemOffsets>();
    // The weapon sits right of and below the eye; aiming slides the sight line onto the view's
    // axis and draws the weapon closer.
    o->aimingLocation = {-sight.x, -sight.y, handgun ? -0.06f : -0.12f};
    o->runningLocation = {0.03f, -0.08f, -0.06f};
    // A handgun mainly dips its muzzle on the run; a longer weapon is mainly turned aside, with 30
    // degrees of yaw to 12 of pitch.
    o->runningRotation = handgun ? Vector3(25.0f, 0.0f, 5.0f) : Vector3(12.0f, -30.0f, 15.0f);
    o->crouchingLocation = {0.0f, -0.01f, 0.0f};
    o->crouchingRotation = {0.0f, 0.0f, -3.0f};
    o->actionLocation = {0.0f, -0.04f, -0.03f};
    o->actionRotation = {8.0f, 0.0f, 0.0f};
    return o;
}

std::shared_ptr<fp::LowerData> Lowering() {
    // Built on the first call and then shared by all weapons, so a change made through one
    // weapon's data reaches the others. The recoil and the offsets are made per weapon instead.
    static const auto lower = [] {
        auto l = std::make_shared<fp::LowerData>();
        l->locationOffset = {0.0f, -0.06f, -0.04f};
        l->rotationOffset = {18.0f, -12.0f, 0.0f};
        return l;
    }();
    return lower;
}

std::shared_ptr<fp::LeaningData> Leaning() {
    // One shared object, like the lowering data. A full lean, input 1, shifts the camera 0.25 and
    // rolls it 12 degrees. The item's own 0.04 and 8 come on top, since the arms hang below the
    // camera. Aiming halves the item's part but takes the camera only down to 0.2 and 10.
    static const auto leaning = [] {
        auto l = std::make_shared<fp::LeaningData>();
        const SpringSettings spring{16.0f, 160.0f, 1.0f, 1.0f};
        l->itemStanding =
            Curves(Xyz(Line(0.04f), Flat(), Flat()), Xyz(Flat(), Flat(), Line(-8)), spring);
        l->itemAiming =
            Curves(Xyz(Line(0.02f), Flat(), Flat()), Xyz(Flat(), Flat(), Line(-4)), spring);
        l->cameraStanding =
            Curves(Xyz(Line(0.25f), Flat(), Flat()), Xyz(Flat(), Flat(), Line(-12)), spring);
        l->cameraAiming =
            Curves(Xyz(Line(0.2f), Flat(), Flat()), Xyz(Flat(), Flat(), Line(-10)), spring);
        return l;
    }();
    return leaning;
}

// ---- the rig

template <class M>
M& AddMotion(GameObject& on, fp::MotionType type) {
    M& m = on.AddComponent<M>();
    // The type is set only where the component has such a field, so the template also compiles for
    // motions without one.
    if constexpr (requires { m.motionType; }) m.motionType = type;
    return m;
}

// Borrowed pointers, used only while the rig is being put together. The character, the feel
// manager and the animator are present by the time a Rig is made; the inventory and lowerWeapon
// may be null and are tested before use.
struct Rig {
    fp::Character* character;
    fp::MovementBehaviour* movement;
    fp::InventoryBehaviour* inventory;
    fp::LowerWeapon* lowerWeapon;
    fp::FeelManager* feel;
    Animator* arms;
};

// The jump and landing bob, which need no weapon.
void AddAirborneMotions(GameObject& on, fp::MotionType type, const Rig& rig) {
    // A generic lambda, because the two motions are different types that happen to share these
    // three fields.
    auto airborne = [&](auto& m) {
        m.feelManager = rig.feel;
        m.movementBehaviour = rig.movement;
        m.characterAnimator = rig.arms;
    };
    airborne(AddMotion<fp::JumpMotion>(on, type));
    airborne(AddMotion<fp::LandMotion>(on, type));
}

// Needs an inventory: AddFirstPersonFeel turns a player without one away before it gets here. Both
// callers add the MotionApplier to the object first.
void AddMotions(GameObject& on, fp::MotionType type, const Rig& rig) {
    auto& sway = AddMotion<fp::SwayMotion>(on, type);
    sway.feelManager = rig.feel;
    sway.characterAnimator = rig.arms;
    sway.inventoryBehaviour = rig.inventory;
    sway.characterBehaviour = rig.character;
    auto& recoil = AddMotion<fp::RecoilMotion>(on, type);
    recoil.inventoryBehaviour = rig.inventory;
    recoil.characterBehaviour = rig.character;
    AddAirborneMotions(on, type, rig);
    auto& leaning = AddMotion<fp::LeaningMotion>(on, type);
    leaning.inventoryBehaviour = rig.inventory;
    leaning.characterBehaviour = rig.character;
    leaning.characterAnimator = rig.arms;
    // Only the arms dip when the weapon is lowered; the camera keeps its view. A player without a
    // LowerWeapon component goes without this motion.
    if (type == fp::MotionType::Item && rig.lowerWeapon) {
        auto& lowered = on.AddComponent<fp::LoweredMotion>();
        lowered.lowerWeapon = rig.lowerWeapon;
        lowered.characterBehaviour = rig.character;
        lowered.inventoryBehaviour = rig.inventory;
    }
    auto& offset = AddMotion<fp::OffsetMotion>(on, type);
    offset.feelManager = rig.feel;
    offset.characterAnimator = rig.arms;
    offset.characterBehaviour = rig.character;
    offset.inventoryBehaviour = rig.inventory;
}

// A target on the weapon holder, so the hand rides with the weapon: the right hand on the grip,
// the left one under the receiver, within the arm's reach. Both stay below the sight line, so
// the arms keep out of the middle of an aimed view.
constexpr Vector3 kLeftHandOnWeapon{-0.05f, -0.03f, 0.0f};
constexpr Vector3 kRightHandOnWeapon{0.0f, -0.1f, -0.06f};

Transform& HandTarget(GameObject& holder, const char* name, const Transform& hand, bool left) {
    GameObject& target = Child(holder, name);
    // This call is here for the rotation, which is taken from the hand as it is posed now; the
    // next line replaces the position with the fixed place on the holder. Swapped round, the
    // target would end up at the hand's old position.
    target.transform().SetPositionAndRotation(hand.position(), hand.rotation());
    target.transform().set_localPosition(left ? kLeftHandOnWeapon : kRightHandOnWeapon);
    return target.transform();
}

void AddKinematics(GameObject& arms, Animator& animator, GameObject* holder) {
    auto& ik = arms.AddComponent<fp::CharacterKinematics>();
    ik.characterAnimator = &animator;
    struct Side {
        const char* name;
        const char* target;
        fp::CharacterKinematics::Hierarchy* hierarchy;
        Ref<Transform>* ref;
    };
    // Each row pairs the names of one arm with the fields of the component to fill, by address.
    // The address of the hierarchy also tells the left side from the right below.
    for (const Side& side :
         {Side{"Arm Left", "Hand Left Target", &ik.armLeftHierarchy, &ik.armLeftTarget},
          Side{"Arm Right", "Hand Right Target", &ik.armRightHierarchy, &ik.armRightTarget}}) {
        Transform* upper = arms.transform().Find(std::string(side.name) + "/Upper Arm");
        Transform* fore = upper ? upper->Find("Forearm") : nullptr;
        Transform* hand = fore ? fore->Find("Hand") : nullptr;
        // A missing bone or holder leaves this arm without hierarchy and target, and the loop
        // still goes on to the other arm.
        if (!hand || !holder) continue;
        *side.hierarchy = {upper, fore, hand};
        *side.ref =
            &HandTarget(*holder, side.target, *hand, side.hierarchy == &ik.armLeftHierarchy);
    }
}

// Returns void so that a caller can log and leave in a single return statement.
void Fail(const GameObject& player, const char* what) {
    Debug::LogErrorf("AddFirstPersonFeel: the player '{}' has no {}; it keeps no view motion.",
                     player.name(), what);
}

// The weapon's sight in the frame of the arms, which the item's motion moves about the camera.
Vector3 SightInArms(GameObject& weapon) {
    // Climbs from the weapon through the holder and the mount to the arms, the levels of
    // kArmsWeaponsPath, so the weapon has to be a direct child of the holder. The point is read
    // once, during setup, and is right for aiming only if the weapon is then in its rest place. A
    // missing sight or level gives zero.
    Transform* sight = weapon.transform().Find(kWeaponSightName);
    Transform* holder = weapon.transform().parent();
    Transform* mount = holder ? holder->parent() : nullptr;
    Transform* arms = mount ? mount->parent() : nullptr;
    if (!sight || !arms) return Vector3(0.0f);
    return arms->InverseTransformPoint(sight->position());
}

// Open sights for a weapon without a scope: the view motions and the display read a weapon's
// scope (sway multiplier, aiming offsets), so every weapon has one.
void AddIronSights(GameObject& weapon) {
    auto* attachments = weapon.GetComponent<fp::WeaponAttachmentManager>();
    // A scope of either sort, default or fitted, is left as it is.
    if (!attachments || attachments->scopeDefaultBehaviour || attachments->scopeBehaviour) return;
    auto& sights = Child(weapon, "Iron Sights").AddComponent<fp::Scope>();
    sights.multiplierMouseSensitivity = 0.9f;
    sights.multiplierSpread = 0.3f;
    sights.fieldOfViewMultiplierAim = 0.9f;
    sights.fieldOfViewMultiplierAimWeapon = 0.8f;
    attachments->scopeDefaultBehaviour = &sights;
}

}  // namespace

const std::shared_ptr<fp::FeelPreset>& FirstPersonFeelPreset() {
    // Built on first use and shared by all players, so a value tuned here at run time changes the
    // feel of each of them.
    static const auto preset = [] {
        auto p = std::make_shared<fp::FeelPreset>();
        p->cameraFeel = CameraFeel();
        p->itemFeel = ItemFeel();
        return p;
    }();
    return preset;
}

void AddWeaponFeel(GameObject& weapon, const WeaponDefinition& stats) {
    // Comes before the scope loop below, so that sights made here get the scope picture too. The
    // physics gun is passed over.
    if (stats.kind != WeaponKind::PhysicsGun) AddIronSights(weapon);
    auto& data = weapon.AddComponent<fp::ItemAnimationData>();
    const WeaponKindDefinition& kind = DefinitionOf(stats.kind);
    data.itemOffsets = Offsets(kind.handgun, SightInArms(weapon));
    data.lowerData = Lowering();
    data.leaningData = Leaning();
    // A weapon with a shotCount above 1 kicks 30 percent harder: a kind's kick of 1 becomes 1.3
    // for both the item and the camera.
    const float kick = kind.kick * float(stats.shotCount > 1 ? 1.3f : 1.0f);
    data.weaponRecoilData = ItemRecoil(kick);
    data.cameraRecoilData = CameraRecoil(kick);

    // The true argument takes in inactive objects, so attachments that are switched off at this
    // moment get their pictures as well.
    for (auto* m : weapon.GetComponentsInChildren<fp::Magazine>(true))
        m->sprite = AttachmentIcon(AttachmentPicture::Magazine);
    for (auto* s : weapon.GetComponentsInChildren<fp::Scope>(true))
        s->sprite = AttachmentIcon(AttachmentPicture::Scope);
    for (auto* g : weapon.GetComponentsInChildren<fp::Grip>(true))
        g->sprite = AttachmentIcon(AttachmentPicture::Grip);
    for (auto* l : weapon.GetComponentsInChildren<fp::Laser>(true))
        l->sprite = AttachmentIcon(AttachmentPicture::Laser);
    for (auto* m : weapon.GetComponentsInChildren<fp::Muzzle>(true))
        m->sprite = AttachmentIcon(AttachmentPicture::Muzzle);
}

void AddFirstPersonFeel(GameObject& player) {
    // All the lookups and checks come before the first change, so a player that fails one is left
    // as it was. The camera has to be found now: once it is moved under its motion object,
    // kWorldCameraPath no longer leads to it, and a second call would end in Fail.
    auto* character = player.GetComponent<fp::Character>();
    Transform* worldCamera = player.transform().Find(kWorldCameraPath);
    Transform* armsObject = worldCamera ? worldCamera->Find("Arms Camera/Arms") : nullptr;
    Animator* animator = armsObject ? armsObject->gameObject().GetComponent<Animator>() : nullptr;
    if (!character) return Fail(player, "Character");
    if (!worldCamera || !armsObject || !animator) return Fail(player, "camera and arms rig");

    // Made before the Rig, which carries its address to the motions.
    auto& feel = player.AddComponent<fp::FeelManager>();
    feel.preset = FirstPersonFeelPreset();
    const Rig rig{character,
                  player.GetComponent<fp::MovementBehaviour>(),
                  character->inventory.get(),
                  player.GetComponent<fp::LowerWeapon>(),
                  &feel,
                  animator};

    // The camera's motion gets an object of its own, so it does not fight the look.
    GameObject& cameraMotion = Child(worldCamera->parent()->gameObject(), kCameraMotionName);
    // Passing false keeps the camera's local pose under its new parent. The look can go on turning
    // the camera itself while the applier moves the object above it.
    worldCamera->SetParent(&cameraMotion.transform(), false);
    cameraMotion.AddComponent<fp::MotionApplier>();
    // The nextbot player carries no weapon: its view only bobs on jumps and landings.
    if (!rig.inventory) return AddAirborneMotions(cameraMotion, fp::MotionType::Camera, rig);
    AddMotions(cameraMotion, fp::MotionType::Camera, rig);

    // The item's motion moves the arms with the weapon; the clips move the weapon holder below.
    GameObject& arms = armsObject->gameObject();
    // The arms are below the camera, so they already follow its motion; this second applier adds
    // the weapon's own on top.
    arms.AddComponent<fp::MotionApplier>();
    AddMotions(arms, fp::MotionType::Item, rig);

    // Searched from the arms, so the new object above the camera does not affect the path.
    Transform* holderTransform = armsObject->Find(kArmsWeaponsPath);
    GameObject* holder = holderTransform ? &holderTransform->gameObject() : nullptr;
    AddKinematics(arms, *animator, holder);

    // Without a holder the view and the arms still have their motions, but no weapon gets its data
    // and no display is set up.
    if (!holder) return;
    const auto& stats = WeaponDefinitions();
    // Weapons and definitions are matched by position alone, so the weapons must hang below the
    // holder in the order of WeaponDefinitions; otherwise a weapon gets another one's recoil and
    // offsets. The loop ends with the shorter list, and weapons beyond it get no animation data.
    const auto weapons = holder->GetComponentsInChildren<fp::WeaponBehaviour>(true);
    for (size_t i = 0; i < weapons.size() && i < stats.size(); ++i)
        AddWeaponFeel(weapons[i]->gameObject(), stats[i]);
    // Set up last, when the weapons have the scopes and pictures that the display reads.
    player.AddComponent<fp::Interface::CanvasSpawner>().canvasTemplate = WeaponHudPrefab();
}

}  // namespace content
