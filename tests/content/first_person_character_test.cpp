// The first-person player's rules on the authored player: permissions, firing, switching,
// jumping and flight, the nextbot's sprint, the cursor gate and the end of every action.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "bridge/ad_manager.h"
#include "character/lower_weapon.h"
#include "character/weapon_attachment_manager_behaviour.h"
#include "content/first_person_weapons.h"
#include "effects/projectile.h"
#include "first_person_fixture.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/store/persistent_store.h"
#include "progression/weapon_item.h"

namespace {

using nba::testing::FirstPersonFixture;
using Velmora::Brackfield::Character;
namespace fp = Velmora::Brackfield;

// The base SetUp has to run first, since BuildPlayer builds into the world it prepares. Tests then
// start with a character that holds a weapon and has no action under way.
class FirstPersonCharacterTest : public FirstPersonFixture {
protected:
    void SetUp() override {
        FirstPersonFixture::SetUp();
        BuildPlayer();
    }
};

// ---- permission rules ---------------------------------------------------------------------

enum Rule { Fire, Reload, Grenade, Melee, Holster, Change, Inspect, Aim, RuleCount };

// The pointer to member lets one loop set any of the flags by row, and `flag` is the text shown
// when that row fails.
struct BlockCase {
    const char* flag;
    bool Character::*field;
    // Whether each rule still allows its action with only this flag set.
    std::array<bool, RuleCount> allowed;
};

// The values must stand in the order of the Rule enum, since the expected rows are written in that
// order and the arrays are compared whole. A new rule needs its place in the enum, here and in
// every row.
std::array<bool, RuleCount> Rules(const Character& c) {
    return {c.CanPlayAnimationFire(),         c.CanPlayAnimationReload(),
            c.CanPlayAnimationGrenadeThrow(), c.CanPlayAnimationMelee(),
            c.CanPlayAnimationHolster(),      c.CanChangeWeapon(),
            c.CanPlayAnimationInspect(),      c.CanAim()};
}

// A row sets one flag and compares all eight answers, so a rule that ignores a flag fails just
// like one that reacts to a flag it should not. For example, `reloading` leaves aiming as the one
// thing allowed, while `holstering` still allows reload and holster.
TEST_F(FirstPersonCharacterTest, EachFlagBlocksExactlyTheRulesThatNameIt) {
    //                                        fire   reload grenade melee holster change inspect aim
    const BlockCase cases[] = {
        {"holstered", &Character::holstered, {false, true, false, false, true, true, false, false}},
        {"holstering",
         &Character::holstering,
         {false, true, false, false, true, false, false, false}},
        {"meleeing",
         &Character::meleeing,
         {false, false, false, false, false, false, false, false}},
        {"throwingGrenade",
         &Character::throwingGrenade,
         {false, false, false, false, false, false, false, false}},
        {"reloading",
         &Character::reloading,
         {false, false, false, false, false, false, false, true}},
        {"bolting", &Character::bolting, {false, false, false, false, false, false, false, true}},
        {"inspecting",
         &Character::inspecting,
         {false, false, false, false, false, false, false, false}},
    };
    // A weapon that is not full, so the reload rule depends on the flags alone.
    weapon().ammunitionCurrent = 1;
    std::array<bool, RuleCount> none;
    none.fill(true);
    // With no flag set everything is allowed, so a false in a later row can come from that row's
    // flag alone.
    ASSERT_EQ(Rules(*character), none);
    for (const BlockCase& c : cases) {
        character->*c.field = true;
        EXPECT_EQ(Rules(*character), c.allowed) << c.flag;
        // Cleared before the next row, or the flags would add up and later rows would be blocked
        // by earlier ones.
        character->*c.field = false;
    }
}

// These are the parts of the rules that depend on more than the character's flags: a full
// magazine, the weapon's own settings and the number of grenades.
TEST_F(FirstPersonCharacterTest, ReloadAndAimFollowTheirWeaponAndGrenadesTheirCount) {
    fp::Weapon& gun = weapon();
    gun.ammunitionCurrent = gun.GetAmmunitionTotal();
    gun.canReloadWhenFull = false;
    EXPECT_FALSE(character->CanPlayAnimationReload());
    gun.canReloadWhenFull = true;
    EXPECT_TRUE(character->CanPlayAnimationReload());

    // The flag is set by hand and no clip runs to end it, so the test clears it again itself.
    character->reloading = true;
    gun.canReloadAimed = false;
    EXPECT_FALSE(character->CanAim());
    gun.canReloadAimed = true;
    EXPECT_TRUE(character->CanAim());
    character->reloading = false;

    // A count of zero forbids the throw, unless grenades are unlimited, in which case the count is
    // not asked.
    character->grenadeCount = 0;
    EXPECT_FALSE(character->CanPlayAnimationGrenadeThrow());
    character->grenadesUnlimited = true;
    EXPECT_TRUE(character->CanPlayAnimationGrenadeThrow());
}

TEST_F(FirstPersonCharacterTest, RunningNeedsForwardInputAndNoAimOrLoadedFire) {
    struct Case {
        const char* what;
        engine::Vector2 input;
        bool aiming, firing;
        bool canRun;
    };
    // Forward input above zero is not enough by itself. (0.5, 0.8) runs, but (-0.995, 0.1), almost
    // purely sideways, does not.
    const Case cases[] = {
        {"forward", {0.0f, 1.0f}, false, false, true},
        {"forward and a little sideways", {0.5f, 0.8f}, false, false, true},
        {"backwards", {0.0f, -1.0f}, false, false, false},
        {"no forward input", {0.0f, 0.0f}, false, false, false},
        {"purely sideways", {1.0f, 0.0f}, false, false, false},
        {"sideways with a trace of forward", {-0.995f, 0.1f}, false, false, false},
        {"aiming", {0.0f, 1.0f}, true, false, false},
        {"firing a loaded weapon", {0.0f, 1.0f}, false, true, false},
    };
    for (const Case& c : cases) {
        // The fields are written directly and no frame runs before CanRun is asked, so the
        // fixture's input cannot overwrite them.
        character->axisMovement = c.input;
        character->aiming = c.aiming;
        character->holdingButtonFire = c.firing;
        EXPECT_EQ(character->CanRun(), c.canRun) << c.what;
    }
    // The same held trigger as in the last row, now with an empty magazine: it is the loaded
    // weapon that stops the run, not the button.
    character->holdingButtonFire = true;
    weapon().ammunitionCurrent = 0;
    character->aiming = false;
    character->axisMovement = {0.0f, 1.0f};
    EXPECT_TRUE(character->CanRun()) << "firing an empty weapon does not stop a run";
}

// ---- firing -------------------------------------------------------------------------------

TEST_F(FirstPersonCharacterTest, SemiAutomaticFiresOnlyStrictlyPastItsInterval) {
    struct Case {
        int framesAfterShot;  // of 1/64 s; the interval is 16 frames
        bool fires;
    };
    // 240 rounds a minute are 60 / 240 = 0.25 s, or 16 frames of 1/64 s. A second press after 16
    // frames lands exactly on the interval and is refused; after 17 frames it is past it and
    // fires.
    for (const Case c : {Case{16, false}, Case{17, true}}) {
        fp::Weapon& gun = weapon();
        gun.roundsPerMinutes = 240;  // 0.25 s
        gun.automatic = false;
        gun.FillAmmunition(0);
        // Twenty frames are about 0.31 s, longer than the interval, so neither the start of the
        // clock nor the last round of the previous case holds back the first shot.
        frames(20);
        MouseDown("leftButton");
        frames(1);
        MouseUp("leftButton");
        const int afterFirst = gun.ammunitionCurrent;
        ASSERT_EQ(afterFirst, gun.GetAmmunitionTotal() - 1);
        // One frame less than the case says, because the press below is handled in the frame after
        // it. For 16 that is 15 idle frames and then the frame with the press.
        frames(c.framesAfterShot - 1);
        MouseDown("leftButton");
        frames(1);
        MouseUp("leftButton");
        frames(1);
        EXPECT_EQ(gun.ammunitionCurrent, c.fires ? afterFirst - 1 : afterFirst)
            << c.framesAfterShot;
    }
}

TEST_F(FirstPersonCharacterTest, AutomaticFiresWhileHeldAndRunningDrySwitchesToTheFallback) {
    EquipNow(5);  // a compact automatic
    ASSERT_EQ(inventory->GetEquippedIndex(), 5);
    // This reference stays with slot 5, so its empty magazine can still be read after the switch,
    // while weapon() at the end means the fallback.
    fp::Weapon& gun = weapon();
    ASSERT_TRUE(gun.IsAutomatic());
    MouseDown("leftButton");
    seconds(0.5f);
    // Counted from the magazine and compared with the burst counter, so a round that skips either
    // of them shows up.
    const int fired = gun.GetAmmunitionTotal() - gun.ammunitionCurrent;
    EXPECT_GT(fired, 3);
    EXPECT_EQ(character->shotsFired, fired);
    // Empty: the count resets, the weapon goes away and the fallback is drawn.
    seconds(3.0f);
    EXPECT_EQ(gun.ammunitionCurrent, 0);
    EXPECT_EQ(character->shotsFired, 0);
    // The trigger is let go before the wait, so the fallback is not fired and can be found full
    // once it is drawn.
    MouseUp("leftButton");
    seconds(1.5f);
    EXPECT_EQ(inventory->GetEquippedIndex(), Character::kFallbackWeaponIndex);
    EXPECT_FALSE(character->holstered);
    EXPECT_FALSE(character->holstering);
    EXPECT_TRUE(weapon().IsFull());
}

// More than one shot has to be counted first, or the zero after the release would prove nothing.
// The reset is due one frame after the button goes up.
TEST_F(FirstPersonCharacterTest, ReleasingTheTriggerResetsTheBurst) {
    EquipNow(7);
    MouseDown("leftButton");
    seconds(0.3f);
    EXPECT_GT(character->shotsFired, 1);
    MouseUp("leftButton");
    frames(1);
    EXPECT_EQ(character->shotsFired, 0);
    EXPECT_FALSE(character->holdingButtonFire);
}

// ---- switching ----------------------------------------------------------------------------

TEST_F(FirstPersonCharacterTest, EquipLootRefillsFlightSwitchesOrRefillsTheCurrentWeapon) {
    EquipNow(7);
    character->FlyEnergy = 0.25f;
    character->EquipLoot(0);
    // Long enough for a switch to finish, so slot 7 still being equipped means that none was
    // started.
    seconds(1.5f);
    EXPECT_EQ(character->FlyEnergy, 1.0f) << "slot 0 is the flight refill";
    EXPECT_EQ(inventory->GetEquippedIndex(), 7);

    weapon().ammunitionCurrent = 3;
    // Checked without running a frame: the refill of the equipped slot is done inside the call,
    // with no holster and draw.
    character->EquipLoot(7);
    EXPECT_TRUE(weapon().IsFull()) << "the equipped slot refills the weapon";

    character->reloading = true;
    character->EquipLoot(9);
    seconds(1.5f);
    EXPECT_EQ(inventory->GetEquippedIndex(), 7) << "no switch during a reload";
    character->reloading = false;
    character->EquipLoot(9);
    seconds(1.5f);
    EXPECT_EQ(inventory->GetEquippedIndex(), 9);
}

// The reward slot is rolled at random, so the test picks a seed that is known to give 0, the
// flight refill.
TEST_F(FirstPersonCharacterTest, RandomRewardWeaponOfZeroRefillsFlight) {
    // Find a seed whose first reward roll is 0 (the roll is 0..16).
    uint64_t seed = 1;
    // Range leaves out its upper bound, so the roll has 17 outcomes and about one seed in 17 fits.
    // The loop has no limit but soon ends.
    for (;; ++seed) {
        engine::Random::InitState(seed);
        if (engine::Random::Range(0, Character::kRewardPoolLast + 1) == 0) break;
    }
    const int before = inventory->GetEquippedIndex();
    character->FlyEnergy = 0.1f;
    character->AdsRanmanWeapon();
    // Seeded after the request and right before the reward, because the roll is made when the
    // reward arrives. Any roll in between would use up the 0 that was searched for.
    engine::Random::InitState(seed);
    native().DeliverReward();
    seconds(1.5f);
    EXPECT_EQ(character->FlyEnergy, 1.0f);
    EXPECT_EQ(inventory->GetEquippedIndex(), before);
}

// Slots go 7, 6, 7, 8. Each step gets time to finish before the next input, since a switch is
// refused while a holster is under way.
TEST_F(FirstPersonCharacterTest, WheelDownSelectsThePreviousWeaponAndUpOrXTheNext) {
    EquipNow(7);
    Wheel(-1.0f);
    seconds(1.5f);
    EXPECT_EQ(inventory->GetEquippedIndex(), 6);
    Wheel(1.0f);
    seconds(1.5f);
    EXPECT_EQ(inventory->GetEquippedIndex(), 7);
    Press("x");
    seconds(1.5f);
    EXPECT_EQ(inventory->GetEquippedIndex(), 8);
}

// The only switch button of the phone goes round: past the last weapon it refills flight and
// draws the first weapon, where it used to stop on the refill slot.
TEST_F(FirstPersonCharacterTest, SwitchingPastTheLastWeaponRefillsFlightAndDrawsTheFirst) {
    // The physics gun sits in the last slot, so its next index wraps round to the refill slot. The
    // assertion keeps the test honest if slots are added behind it.
    EquipNow(content::kPhysicsGunSlot);
    ASSERT_EQ(inventory->GetNextIndex(), Character::kFlightRefillIndex) << "the last slot";
    character->FlyEnergy = 0.25f;
    Press("x");
    seconds(1.5f);
    EXPECT_EQ(character->FlyEnergy, 1.0f);
    EXPECT_EQ(inventory->GetEquippedIndex(), Character::kFlightRefillIndex + 1);
    EXPECT_FALSE(character->holstered);
    // A second press has to move on from the first weapon, which shows that the selection did not
    // stay behind on the refill slot.
    Press("x");
    seconds(1.5f);
    EXPECT_EQ(inventory->GetEquippedIndex(), Character::kFlightRefillIndex + 2);
}

// The shot's spread turns it about the camera's own axes, so the pattern keeps its shape
// whichever way the player faces (it used to flatten to a line facing 90 or 270 degrees).
TEST_F(FirstPersonCharacterTest, TheShotgunsPatternHasOneShapeWhicheverWayThePlayerFaces) {
    EquipNow(3);  // eight pellets
    fp::Weapon& gun = weapon();
    ASSERT_EQ(gun.shotCount, 8);
    engine::Transform& camera = character->GetCameraWorld()->transform();
    // The pellets' directions in the camera's frame, for one volley of a fixed seed.
    auto volley = [&](float yaw, float pitch) {
        // Yaw turns the body and pitch turns the camera within it, so the camera's axes differ
        // from the world's in both ways.
        character->transform().set_rotation(engine::Euler(0.0f, yaw, 0.0f));
        camera.set_localRotation(engine::Euler(pitch, 0.0f, 0.0f));
        gun.FillAmmunition(0);
        // Projectiles that already exist are remembered, so the loop below collects the pellets of
        // this volley alone.
        const auto before = engine::FindObjectsOfType<fp::Projectile>();
        // The same seed before each shot gives the same sequence of spread values, so two volleys
        // can differ by nothing but the facing.
        engine::Random::InitState(7);
        gun.Fire(1.0f);
        std::vector<engine::Vector3> pattern;
        for (fp::Projectile* p : engine::FindObjectsOfType<fp::Projectile>()) {
            if (std::find(before.begin(), before.end(), p) != before.end()) continue;
            // Expressed in the camera's frame the facing drops out, and patterns fired in
            // different directions can be compared directly.
            pattern.push_back(camera.InverseTransformDirection(p->transform().forward()));
            // Taken away before any frame runs, so the pellets neither fly nor hit anything. The
            // frame after the loop lets the destruction take effect before the next volley looks
            // for projectiles.
            engine::Destroy(&p->gameObject());
        }
        frames(1);
        return pattern;
    };
    const std::vector<engine::Vector3> ahead = volley(0.0f, 0.0f);
    ASSERT_EQ(ahead.size(), 8u);
    // Without some height in the reference, a pattern flattened to a line in every direction would
    // match itself and pass. A y of 0.02 in a unit direction is a little over one degree.
    float tallest = 0.0f;
    for (const engine::Vector3& d : ahead) tallest = std::max(tallest, std::abs(d.y));
    EXPECT_GT(tallest, 0.02f) << "the pattern has height";
    struct Case {
        float yaw, pitch;
    };
    for (const Case c :
         {Case{90.0f, 0.0f}, Case{180.0f, 0.0f}, Case{270.0f, 0.0f}, Case{90.0f, -30.0f}}) {
        SCOPED_TRACE(std::to_string(c.yaw) + " / " + std::to_string(c.pitch));
        const std::vector<engine::Vector3> turned = volley(c.yaw, c.pitch);
        ASSERT_EQ(turned.size(), ahead.size());
        // Pellets are compared by position in the list, which relies on both volleys being listed
        // in the same order. The depth is left out, since the directions have unit length and x
        // and y fix its size.
        for (size_t i = 0; i < ahead.size(); ++i) {
            EXPECT_NEAR(turned[i].x, ahead[i].x, 1e-3f) << i;
            EXPECT_NEAR(turned[i].y, ahead[i].y, 1e-3f) << i;
        }
    }
}

// ---- jump and flight ----------------------------------------------------------------------

TEST_F(FirstPersonCharacterTest, TapJumpsAndHoldFliesUntilReleased) {
    // A tenth of a second is shorter than the 0.3 s hold of the Jump action, so this is a tap. The
    // half second below is longer and starts the flight.
    Press("space", 0.1f);
    EXPECT_TRUE(movement->IsJumping());
    EXPECT_FALSE(character->Flying);
    // Time to land. The hold below has to start from the ground, so that the climb measured comes
    // from flight and not from the jump.
    seconds(2.0f);
    ASSERT_TRUE(movement->IsGrounded());

    KeyDown("space");
    seconds(0.5f);
    EXPECT_TRUE(character->Flying);
    // Character and movement each keep a flag of their own, and both have to change together at
    // the start and at the release.
    EXPECT_TRUE(movement->Flying);
    const float lifted = character->transform().position().y;
    seconds(0.5f);
    EXPECT_GT(character->transform().position().y, lifted) << "flight climbs";
    KeyUp("space");
    frames(1);
    EXPECT_FALSE(character->Flying);
    EXPECT_FALSE(movement->Flying);
}

// The first 0.3 s of the press are the hold itself and cost nothing. After 9.5 s of flight about
// 0.05 of the energy is left, and one more second uses it up with the key still down.
TEST_F(FirstPersonCharacterTest, FlightDrainsInTenSecondsFromFull) {
    character->FlyEnergy = 1.0f;
    KeyDown("space");
    seconds(0.3f + 9.5f);
    EXPECT_TRUE(character->Flying);
    EXPECT_GT(character->FlyEnergy, 0.0f);
    seconds(1.0f);
    EXPECT_FALSE(character->Flying);
    EXPECT_FALSE(movement->Flying);
    // The last frame may take off slightly more than was left, so a value just below zero is
    // accepted.
    EXPECT_LE(character->FlyEnergy, 0.0f);
    KeyUp("space");
}

// ---- the cursor gate ----------------------------------------------------------------------

TEST_F(FirstPersonCharacterTest, WithTheCursorFreeWeaponsAndMovementIgnoreInputButLookArrives) {
    // The key toggles the lock. Fire and movement are closed off while the cursor is free, but the
    // look input is let through, so the gate is not a general stop of input.
    Press("escape");
    ASSERT_FALSE(character->cursorLocked);
    const int ammo = weapon().ammunitionCurrent;
    MouseDown("leftButton");
    frames(2);
    MouseUp("leftButton");
    KeyDown("w");
    frames(2);
    EXPECT_EQ(weapon().ammunitionCurrent, ammo);
    EXPECT_EQ(character->GetInputMovement(), engine::Vector2(0.0f));
    MouseMove({30.0f, 0.0f});
    frames(1);
    EXPECT_NE(character->GetInputLook().x, 0.0f) << "look input still arrives";
    // Let go before the cursor is locked again, so no movement starts at the end of the test.
    KeyUp("w");
    Press("escape");
    EXPECT_TRUE(character->cursorLocked);
}

// Held when the cursor is freed, movement, fire and aim stop acting; locked again with the
// buttons still down, they act again.
TEST_F(FirstPersonCharacterTest, WhatIsHeldWhenTheCursorIsFreedStopsActing) {
    EquipNow(7);  // an automatic rifle
    KeyDown("w");
    MouseDown("leftButton");
    MouseDown("rightButton");
    seconds(0.5f);
    ASSERT_TRUE(character->aiming);
    // Proves that the weapon was really firing, so the unchanged count later is due to the freed
    // cursor.
    ASSERT_LT(weapon().ammunitionCurrent, weapon().GetAmmunitionTotal());
    Press("escape");
    ASSERT_FALSE(character->cursorLocked);
    // Both starting values are taken after the cursor is freed, so rounds and distance from before
    // it do not count.
    const int ammo = weapon().ammunitionCurrent;
    const engine::Vector3 at = character->transform().position();
    seconds(1.0f);
    EXPECT_EQ(character->GetInputMovement(), engine::Vector2(0.0f));
    EXPECT_EQ(weapon().ammunitionCurrent, ammo) << "no round fired";
    EXPECT_FALSE(character->aiming);
    // Only the horizontal distance matters. Up to half a metre is allowed, because the character
    // slows down over several frames instead of stopping at once.
    const engine::Vector3 moved = character->transform().position() - at;
    EXPECT_LT(std::sqrt(moved.x * moved.x + moved.z * moved.z), 0.5f) << "it slows to a stop";

    Press("escape");
    ASSERT_TRUE(character->cursorLocked);
    // No button is pressed again here: the input has to come back from what is still physically
    // held.
    seconds(0.5f);
    EXPECT_EQ(character->GetInputMovement(), engine::Vector2(0.0f, 1.0f));
    EXPECT_LT(weapon().ammunitionCurrent, ammo);
    EXPECT_TRUE(character->aiming);
    KeyUp("w");
    MouseUp("leftButton");
    MouseUp("rightButton");
    frames(1);
}

// A release always clears its button, also while the cursor is free: nothing stays held after.
TEST_F(FirstPersonCharacterTest, ButtonsLetGoWhileTheCursorIsFreeAreReleased) {
    EquipNow(7);
    // `held` points at the state each button drives. For space that is Flying itself, since the
    // hold leads to flight and not to a separate button flag.
    struct Case {
        const char* what;
        const char* button;
        bool mouse;
        bool Character::*held;
    };
    const Case cases[] = {
        {"fire", "leftButton", true, &Character::holdingButtonFire},
        {"aim", "rightButton", true, &Character::holdingButtonAim},
        {"run", "leftShift", false, &Character::holdingButtonRun},
        {"flight", "space", false, &Character::Flying},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.mouse ? MouseDown(c.button) : KeyDown(c.button);
        // Half a second is past the 0.3 s hold of space, so the flight row is really flying when
        // the cursor is freed.
        seconds(0.5f);
        ASSERT_TRUE(character->*c.held);
        Press("escape");
        // The release arrives while the gate is closed. If it were dropped with the other input,
        // the button would count as held for good once the cursor is locked.
        c.mouse ? MouseUp(c.button) : KeyUp(c.button);
        frames(2);
        Press("escape");
        ASSERT_TRUE(character->cursorLocked);
        // Read after the lock, so the rounds fired while the button was down are left out of the
        // comparison.
        const int ammo = weapon().ammunitionCurrent;
        seconds(0.5f);
        EXPECT_FALSE(character->*c.held);
        EXPECT_EQ(weapon().ammunitionCurrent, ammo) << "no shot without a button down";
        EXPECT_FALSE(character->aiming);
        EXPECT_FALSE(movement->Flying);
        seconds(3.0f);  // back on the ground after the flight
    }
}

// ---- holster and lower weapon share "h" ---------------------------------------------------

TEST_F(FirstPersonCharacterTest, ShortHTapLowersAndLongHHolsters) {
    // One key drives two actions, told apart by time: 0.05 s is a tap and 0.6 s a hold. The tap
    // must not holster, and it records the request to lower without the character counting as
    // lowered.
    auto* lower = character->GetComponent<fp::LowerWeapon>();
    ASSERT_NE(lower, nullptr);
    Press("h", 0.05f);
    EXPECT_TRUE(lower->loweredPressed);
    EXPECT_FALSE(character->holstered);
    EXPECT_FALSE(character->IsLowered()) << "nothing lowers the weapon";

    Press("h", 0.6f);
    EXPECT_TRUE(character->holstered);
    seconds(1.0f);
    EXPECT_FALSE(character->holstering) << "the holster clip's end event clears it";
    // A press while holstered draws at once (on the started phase).
    KeyDown("h");
    // A single frame is far too short for a hold, so drawing cannot be waiting for one.
    frames(1);
    EXPECT_FALSE(character->holstered);
    KeyUp("h");
}

// ---- every action ends --------------------------------------------------------------------

TEST_F(FirstPersonCharacterTest, EveryActionIsEndedByItsClip) {
    // The flag set at the start is cleared by an event of the clip, so a clip without its event
    // would leave the character blocked for good. Captureless lambdas convert to the plain
    // function pointer in `start`.
    struct Case {
        const char* what;
        void (*start)(Character&);
        bool Character::*flag;
    };
    const Case cases[] = {
        {"reload", [](Character& c) { c.PlayReloadAnimation(); }, &Character::reloading},
        {"inspect", [](Character& c) { c.Inspect(); }, &Character::inspecting},
        {"grenade throw", [](Character& c) { c.PlayGrenadeThrow(); }, &Character::throwingGrenade},
        {"melee", [](Character& c) { c.PlayMelee(); }, &Character::meleeing},
        {"bolt", [](Character& c) { c.UpdateBolt(true); }, &Character::bolting},
        {"holster",
         [](Character& c) {
             // Calling SetHolstered directly goes past the input path, so the flag that the clip's
             // end event clears is raised by hand.
             c.holstering = true;
             c.SetHolstered(!c.holstered);
         },
         &Character::holstering},
        {"unholster",
         [](Character& c) {
             // Relies on the row before it having put the weapon away, so the order of these two
             // rows matters.
             c.holstering = true;
             c.SetHolstered(false);
         },
         &Character::holstering},
    };
    for (const Case& c : cases) {
        // Set anew for each row, since the reload row fills the magazine.
        weapon().ammunitionCurrent = 1;
        c.start(*character);
        // One frame on, the flag must still be up. Otherwise an action that never started would
        // pass the check after the wait.
        frames(1);
        EXPECT_TRUE(character->*c.flag) << c.what;
        seconds(4.0f);
        EXPECT_FALSE(character->*c.flag) << c.what << " never ended";
    }
}

TEST_F(FirstPersonCharacterTest, ReloadRefillsThroughItsEventsAndEmptyReloadToo) {
    // Five rounds left and none left, so that both the normal and the empty reload are run.
    for (int left : {5, 0}) {
        weapon().ammunitionCurrent = left;
        Press("r");
        EXPECT_TRUE(character->reloading);
        EXPECT_FALSE(weapon().IsFull()) << "ammunition comes with the clip's event";
        seconds(4.0f);
        EXPECT_TRUE(weapon().IsFull()) << left;
        EXPECT_FALSE(character->reloading);
    }
}

// This weapon loads in a repeated loop. The check at 1.2 s has to find more than 2 rounds but not
// a full magazine, which tells a gradual reload from one that fills it in a single step.
TEST_F(FirstPersonCharacterTest, ShellByShellReloadStopsWhenTheMagazineIsFull) {
    EquipNow(10);
    ASSERT_TRUE(weapon().HasCycledReload());
    weapon().ammunitionCurrent = 2;
    Press("r");
    seconds(1.2f);
    EXPECT_GT(weapon().ammunitionCurrent, 2);
    EXPECT_FALSE(weapon().IsFull());
    seconds(4.0f);
    EXPECT_TRUE(weapon().IsFull());
    EXPECT_FALSE(character->reloading) << "the loop closes once full";
}

// The count must fall by exactly one for the whole throw, even though the key press and the clip
// both take part in it.
TEST_F(FirstPersonCharacterTest, ThrownGrenadeLeavesOneAndCountsOnce) {
    const int before = character->grenadeCount;
    Press("g");
    seconds(2.0f);
    EXPECT_EQ(character->grenadeCount, before - 1);
    EXPECT_FALSE(character->throwingGrenade);
}

// ---- the chosen weapon --------------------------------------------------------------------

class ChosenWeaponTest : public FirstPersonFixture {};

// A chosen weapon the inventory lacks starts the player with the fallback, as when none is
// chosen, where it used to leave the player unarmed.
TEST_F(ChosenWeaponTest, AChosenWeaponTheInventoryLacksStartsWithTheFallback) {
    // Each row builds a new player with another chosen id, covering a valid slot and ids beyond
    // both ends of the inventory.
    struct Case {
        const char* what;
        int weaponId;  // -2: none chosen
        int equipped;
    };
    const Case cases[] = {
        {"none chosen", -2, Character::kFallbackWeaponIndex},
        {"a weapon of the inventory", 7, 7},
        {"past the last slot", 99, Character::kFallbackWeaponIndex},
        {"a negative id", -1, Character::kFallbackWeaponIndex},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each row, so an error logged by an earlier one cannot fail the check at the
        // end.
        engine::Log::ClearCapture();
        BuildPlayer(PlayerEnum::Hunman, [&](engine::World& w) {
            // This is the first row, so no earlier row has written a weapon into a manager yet.
            if (c.weaponId == -2) return;
            auto item = std::make_shared<WeaponItem>();
            item->WeaponId = c.weaponId;
            // The manager of this scene, not yet awake, and the one the last case left.
            for (GameManager* manager : w.FindObjectsOfType<GameManager>())
                manager->CurrWeapon = item;
        });
        EXPECT_EQ(inventory->GetEquippedIndex(), c.equipped);
        // The character keeps its own pointer to the weapon, which has to match the inventory's.
        // Two null pointers would match as well, so the next line rules that out.
        EXPECT_EQ(character->equippedWeapon.get(), inventory->GetEquipped());
        ASSERT_NE(inventory->GetEquipped(), nullptr);
        EXPECT_FALSE(logged(engine::LogType::Error, "missing references"));
    }
}

// ---- the nextbot's sprint -----------------------------------------------------------------

class NextbotSprintTest : public FirstPersonFixture {
protected:
    // The same fixture with the other kind of player, the one whose running is paid for with
    // NextBotRunEnergy.
    void SetUp() override {
        FirstPersonFixture::SetUp();
        BuildPlayer(PlayerEnum::Nextbots);
    }
};

// The 冲刺能量 bar shows the energy from 0 to 1: it starts full, a run drains it from the first
// second, and standing still fills it up to full and no further.
TEST_F(NextbotSprintTest, TheBarStartsFullDrainsWhileRunningAndFillsNoFurtherThanFull) {
    EXPECT_FLOAT_EQ(character->NextBotRunEnergy, 1.0f);
    KeyDown("w");
    KeyDown("leftShift");
    seconds(2.0f);
    EXPECT_TRUE(character->running);
    // Running costs 0.1 a second, so two seconds leave 1.0 - 0.2 = 0.8. The tolerance of 0.02
    // stands for 0.2 s, room for getting up to a run.
    EXPECT_NEAR(character->NextBotRunEnergy, 0.8f, 0.02f);
    KeyUp("w");
    KeyUp("leftShift");
    frames(1);
    // Resting gives back 0.1 a second, so 20 s would add 2.0 to the 0.8 without a limit. The bar
    // has to stop at 1.0.
    seconds(20.0f);
    EXPECT_FLOAT_EQ(character->NextBotRunEnergy, 1.0f);
    KeyDown("w");
    KeyDown("leftShift");
    seconds(1.0f);
    // Had the rest stored energy above full, this second of running would still read 1.0 instead
    // of 0.9.
    EXPECT_NEAR(character->NextBotRunEnergy, 0.9f, 0.02f) << "a run after a long rest drains too";
    KeyUp("w");
    KeyUp("leftShift");
}

TEST_F(NextbotSprintTest, AtExactlyZeroItRunsWithoutDrainingAndRefillsOnlyStandingStill) {
    ASSERT_TRUE(character->NextBotRun);
    // The exhausted state is set directly: no energy and no permission to sprint. At exactly zero
    // the run goes on and the energy must not fall below zero.
    character->NextBotRunEnergy = 0.0f;
    character->AllowNextBotRun = false;
    KeyDown("w");
    KeyDown("leftShift");
    seconds(0.5f);
    EXPECT_TRUE(character->running);
    EXPECT_EQ(character->NextBotRunEnergy, 0.0f);
    // Forward stays down while the run key is let go, so the character walks. That separates
    // merely not running from standing still, which is what refills.
    KeyUp("leftShift");
    seconds(0.5f);
    EXPECT_EQ(character->NextBotRunEnergy, 0.0f) << "moving does not refill";
    KeyUp("w");
    frames(1);
    seconds(2.0f);
    // Two seconds at 0.1 a second give 0.2, and the refill also has to give back the permission
    // taken away above.
    EXPECT_NEAR(character->NextBotRunEnergy, 0.2f, 0.02f);
    EXPECT_TRUE(character->AllowNextBotRun);
    // With energy it drains while running.
    KeyDown("w");
    KeyDown("leftShift");
    seconds(1.0f);
    // One second of running from about 0.2 leaves about 0.1. The limit of 0.15 lies between that
    // and the value without any drain.
    EXPECT_LT(character->NextBotRunEnergy, 0.15f);
    KeyUp("w");
    KeyUp("leftShift");
}

}  // namespace
