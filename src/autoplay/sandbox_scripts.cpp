// The sandbox, played from the menu: its tutorial when it has not been finished, two nextbots
// and two allies spawned and set fighting (the bot fights beside its allies), a box spawned,
// carried with the physics gun (turned from the gun's panel) and dropped, the car called, driven
// 20 m and left, and everything cleaned up again. The run passes
// only when each step was seen to happen.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "actors/ai.h"
#include "autoplay/autoplay_bot.h"
#include "autoplay/autoplay_scripts.h"
#include "autoplay/match_scripts.h"
#include "character/character.h"
#include "character/inventory_behaviour.h"
#include "character/weapon_behaviour.h"
#include "matches/sandbox_level.h"
#include "physics_gun/gui_controller.h"
#include "physics_gun/physics_gun_interaction_behavior.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/store/persistent_store.h"
#include "platform/ui/text.h"

using namespace engine;
using Velmora::Brackfield::Character;
using Velmora::Brackfield::PhysicsGunInteractionBehavior;

namespace autoplay {

namespace {

constexpr int kMenuScene = 0;
// The sandbox's position in the menu's map list: build index 4.
constexpr int kSandboxMap = 3;
constexpr int kSpawned = 2;
// How far round the bot carries the box, and how far the box must travel for the carry to count.
constexpr float kCarryTurnDegrees = 90.0f;
constexpr float kCarriedAtLeast = 3.0f;
constexpr float kDriveDistance = 20.0f;
// Straight for a run-up, then the right steering button held with the throttle until the car
// has turned so far.
constexpr float kRunUpDistance = 6.0f;
constexpr float kCarTurnDegrees = 45.0f;
// A car held up by something in its way (an ally standing where it was called) moves less than
// this in a second of game time on the throttle; the driver then backs off for a while, a few
// times at most.
constexpr float kStalledBelow = 0.2f;
constexpr float kBackOffSeconds = 1.5f;
constexpr int kBackOffs = 3;

// The player's character while it is on foot and alive.
Character* OnFoot(const SandboxLevel& level) {
    Character* me = level.player.get();
    return me && me->gameObject().activeInHierarchy() ? me : nullptr;
}

int Fighting(const std::vector<Ref<AI>>& actors) {
    int n = 0;
    for (const Ref<AI>& a : actors)
        if (a && a->roleState != RoleState::SandboxNone) ++n;
    return n;
}

// The revival after a rewarded video, when the player has died.
Routine Respawn(AutoplayBot& bot, const SandboxLevel& level) {
    bot.ReleaseAll();
    co_await bot.WaitFor([] { return Shown("RespawnPanl"); }, "the death panel", 10.0f);
    if (bot.failed()) co_return;
    bot.Stage("death");
    co_await bot.Tap("Btn Respawn");
    co_await bot.WaitFor([&] { return OnFoot(level) != nullptr; }, "the revival", 30.0f);
}

// Fights beside the allies until `done`, revived after a rewarded video when it falls.
Routine FightUntil(AutoplayBot& bot, const SandboxLevel& level, std::function<bool()> done,
                   std::function<AI*(const Vector3&)> target, float timeout) {
    Fighter me{[&level]() -> GameObject* {
                   Character* character = OnFoot(level);
                   return character ? &character->gameObject() : nullptr;
               },
               [&bot, &level] { return Respawn(bot, level); }};
    co_await Fight(bot, std::move(me), std::move(done), std::move(target), timeout);
}

// The overlay's pages in turn, then the tutorial actor shot, then the tutorial closed for good.
Routine FinishTutorial(AutoplayBot& bot, SandboxLevel& level) {
    if (!Shown("TutorialPanl")) {
        bot.Note("tutorial", "finished before");
        co_return;
    }
    bot.Stage("tutorial");
    co_await bot.Tap("Btn TutorNext 0");
    co_await bot.Tap("Btn TutorNext 1", 15.0f);
    Ref<AI> actor = level.TutorialAI;
    co_await FightUntil(
        bot, level, [&] { return !actor || !actor->gameObject().activeInHierarchy(); },
        [&](const Vector3&) { return actor.get(); }, 120.0f);
    co_await bot.Tap("Btn TutorEnd", 15.0f);
    if (bot.failed()) co_return;
    if (PlayerPrefs::GetInt("Tutorial") != 1) {
        bot.Fail("the sandbox's tutorial was not stored as finished");
        co_return;
    }
    bot.Note("tutorial", "finished");
}

Routine SpawnAndFight(AutoplayBot& bot, SandboxLevel& level) {
    for (int i = 0; i < kSpawned; ++i)
        co_await bot.TapInPlay("Btn Spawn Nextbot " + std::to_string(i));
    for (int i = 0; i < kSpawned; ++i) co_await bot.TapInPlay("Btn Ally " + std::to_string(i));
    co_await bot.WaitFor(
        [&] {
            return level.NextBots.size() == size_t(kSpawned) &&
                   level.Alliess.size() == size_t(kSpawned);
        },
        "two nextbots and two allies", 5.0f);
    if (bot.failed()) co_return;
    bot.Note("spawned", fmt::format("{} nextbots {} allies", kSpawned, kSpawned));
    bot.Stage("spawned");
    if (Fighting(level.NextBots) + Fighting(level.Alliess) != 0) {
        bot.Fail("spawned actors fought before the fight was started");
        co_return;
    }
    co_await bot.TapInPlay("Btn StartFight");
    co_await bot.WaitFor(
        [&] { return Fighting(level.NextBots) + Fighting(level.Alliess) == 2 * kSpawned; },
        "every spawned actor to fight", 5.0f);
    if (bot.failed()) co_return;
    bot.Stage("fight");
    co_await FightUntil(
        bot, level, [&] { return level.NextBots.empty(); },
        [&](const Vector3& from) { return Nearest(level.NextBots, from); }, 300.0f);
    if (bot.failed()) co_return;
    bot.Note("fight", fmt::format("{} fighting, nextbots {} -> 0, allies {} -> {}", 2 * kSpawned,
                                  kSpawned, kSpawned, level.Alliess.size()));
}

// Switches weapons through the on-screen button until the physics gun is in hand.
Routine EquipPhysicsGun(AutoplayBot& bot, const SandboxLevel& level) {
    auto gunInHand = [&] {
        Character* me = OnFoot(level);
        auto* weapon = me ? me->equippedWeapon.get() : nullptr;
        return weapon && weapon->GravityGun;
    };
    for (int press = 0; press < 30 && !bot.failed() && !gunInHand(); ++press) {
        Character* me = OnFoot(level);
        if (!me || !me->inventory) {
            bot.Fail("no armed player to switch weapons");
            co_return;
        }
        const int before = me->inventory->GetEquippedIndex();
        co_await bot.Tap("Btn Switch");
        Ref<Character> player(*me);
        co_await bot.WaitFor(
            [&] { return !player || player->inventory->GetEquippedIndex() != before; },
            "the next weapon", 5.0f);
    }
    if (!bot.failed() && !gunInHand()) bot.Fail("the inventory has no physics gun");
    // Let the drawing of the gun end before firing it.
    co_await bot.Wait(1.0f);
}

// Turns the view until the eye looks at `point` within `tolerance` degrees.
Routine AimAt(AutoplayBot& bot, const SandboxLevel& level, std::function<Vector3()> point,
              float tolerance, const std::string& what) {
    co_await bot.WaitFor(
        [&] {
            Character* me = OnFoot(level);
            Camera* eye = me ? me->GetCameraWorld() : nullptr;
            if (!eye) return false;
            const Vector2 error = AimError(eye->transform(), point());
            if (std::fabs(error.x) < tolerance && std::fabs(error.y) < tolerance) return true;
            bot.Look(error * 0.5f);
            return false;
        },
        what, 10.0f);
}

// Aims at the body's centre and presses fire once the view rests on it; presses again when a
// press caught nothing (the view was still moving).
Routine Catch(AutoplayBot& bot, const SandboxLevel& level, PhysicsGunInteractionBehavior& gun,
              Rigidbody& body) {
    Ref<PhysicsGunInteractionBehavior> held(gun);
    Ref<Rigidbody> target(body);
    int steady = 0, pressed = 0;
    co_await bot.WaitFor(
        [&] {
            Character* me = OnFoot(level);
            Camera* eye = me ? me->GetCameraWorld() : nullptr;
            if (!held || !target || !eye) return false;
            if (held->grabbedRigidbody() == target.get()) return true;
            const Vector2 error = AimError(eye->transform(), target->transform().position());
            bot.Look(error * 0.3f);
            steady = std::fabs(error.x) < 1.5f && std::fabs(error.y) < 1.5f ? steady + 1 : 0;
            if (pressed > 0 && ++pressed > 6) {
                bot.Hold("Btn Fire", false);
                pressed = 0;
            } else if (pressed == 0 && steady >= 3) {
                bot.Hold("Btn Fire", true);
                pressed = 1;
            }
            return false;
        },
        "the gun to catch the box", 15.0f);
}

bool OnTheSnapGrid(const Quaternion& rotation, float step) {
    const Vector3 angles = EulerAngles(rotation);
    for (int i = 0; i < 3; ++i) {
        const float off = std::fmod(angles[i] + 0.5f * step, step) - 0.5f * step;
        if (std::fabs(off) > 2.0f) return false;
    }
    return true;
}

// With the box held, the gun's panel: rotation on (the axis arrows show), snapping on (the label
// names the axes), one turn press, and the box comes to rest on the snapping step.
Routine TurnWithTheGunPanel(AutoplayBot& bot, PhysicsGunInteractionBehavior& gun, Rigidbody& body) {
    Ref<PhysicsGunInteractionBehavior> held(gun);
    Ref<Rigidbody> box(body);
    co_await bot.TapByFinger("Btn Gun Rotate", 5.0f);
    co_await bot.WaitFor([&] { return held && held->_userRotation() && Shown("X Axis"); },
                         "the axis arrows", 2.0f);
    co_await bot.TapByFinger("Btn Gun Snap", 5.0f);
    co_await bot.WaitFor(
        [] {
            GameObject* label = GameObject::Find("Gun Snap Label");
            return Shown("Gun Snap Label") &&
                   label->GetComponent<Text>()->text() ==
                       Velmora::Brackfield::GUIController::kPlayerAxisText;
        },
        "the snapping label", 2.0f);
    if (bot.failed()) co_return;
    const Quaternion before = box->rotation();
    co_await bot.TapByFinger("Btn Gun Turn Yaw", 5.0f);
    co_await bot.Wait(2.0f);
    if (bot.failed() || !held || !box) co_return;
    bot.Stage("snapping");
    const float turned = Angle(before, box->rotation());
    const float step = held->SnapRotationDegrees;
    bot.Note("gun panel", fmt::format("arrows, label, turned {:.0f} deg onto the {:.0f} deg step",
                                      turned, step));
    if (turned < 10.0f || !OnTheSnapGrid(box->rotation(), step))
        bot.Fail(
            fmt::format("the snapping turn left the box {:.0f} deg round, off its {:.0f} deg "
                        "step",
                        turned, step));
}

// A box spawned, caught at the view centre, carried round while the view turns, and dropped.
Routine CarryABox(AutoplayBot& bot, SandboxLevel& level) {
    co_await EquipPhysicsGun(bot, level);
    if (bot.failed()) co_return;
    co_await bot.TapInPlay("Btn Box 0");
    co_await bot.WaitFor([&] { return !level.Items.empty(); }, "the box", 5.0f);
    if (bot.failed()) co_return;
    Ref<GameObject> box = level.Items.back();
    Rigidbody* body = box->GetComponent<Rigidbody>();
    if (!body) {
        bot.Fail("the box has no rigid body");
        co_return;
    }
    co_await bot.Wait(1.0f);  // it settles on the ground
    // By-reference captures only: GCC 12 destroys by-value captures of a lambda in a co_await
    // expression twice.
    auto centre = [&] { return box ? box->transform().position() : Vector3(0.0f); };
    auto* gun = FindObjectOfType<PhysicsGunInteractionBehavior>();
    if (!gun) {
        bot.Fail("the physics gun is not in hand");
        co_return;
    }
    Ref<PhysicsGunInteractionBehavior> held(*gun);
    co_await Catch(bot, level, *gun, *body);
    if (bot.failed()) co_return;
    bot.Stage("carrying");
    GameObject* beamObject = GameObject::Find("Gun Beam");
    LineRenderer* beam = beamObject ? beamObject->GetComponent<LineRenderer>() : nullptr;
    const Vector3 start = centre();
    // Round to the right, a few degrees a frame, fire held all the while.
    Character* me = OnFoot(level);
    const Vector3 f = me->GetCameraWorld()->transform().forward();
    const float yaw = std::atan2(f.x, f.z) + kCarryTurnDegrees * Mathf::Deg2Rad;
    Ref<Character> player(*me);
    co_await AimAt(
        bot, level,
        [&] {
            const Vector3 eye = player ? player->transform().position() : Vector3(0.0f);
            return eye + Vector3(std::sin(yaw), 0.0f, std::cos(yaw)) * 10.0f;
        },
        3.0f, "the view turned round with the box");
    co_await bot.Wait(1.0f);
    if (bot.failed()) co_return;
    // The line holds the points of the last frame drawn; the gun's have moved on since.
    const bool beamShown =
        beam && beam->enabled() && beam->positionCount() > 1 &&
        Distance(beam->GetPosition(beam->positionCount() - 1), held->EndPoint) < 0.5f &&
        Distance(beam->GetPosition(0), held->StartPoint) < 0.5f;
    const float carried = Distance(start, centre());
    const bool stillHeld = held->grabbedRigidbody() == body;
    bot.Note("box", fmt::format("carried {:.1f} m{}", carried, beamShown ? " with the beam" : ""));
    co_await TurnWithTheGunPanel(bot, *held, *body);
    if (bot.failed()) co_return;
    bot.Hold("Btn Fire", false);
    co_await bot.WaitFor([&] { return held && !held->grabbedRigidbody(); }, "the drop", 3.0f);
    if (bot.failed()) co_return;
    if (!stillHeld) {
        bot.Fail("the box fell from the gun while the view turned");
    } else if (carried < kCarriedAtLeast) {
        bot.Fail(fmt::format("the box moved only {:.1f} m with the gun", carried));
    } else if (!beamShown) {
        bot.Fail("no beam was drawn while the gun carried the box");
    } else if (beam->enabled()) {
        bot.Fail("the beam stayed on after the drop");
    }
}

// Degrees clockwise from the world's forward, seen from above.
float Heading(const Transform& t) {
    const Vector3 f = t.forward();
    return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
}

// Drives on the throttle, steering right with the second thumb when `right`, until `done`, as a
// driver would: when the car stalls against something in its way it backs off on the brake (which
// reverses a stopped car) and drives on, steering right round what held it up.
Routine Drive(AutoplayBot& bot, const Ref<GameObject>& car, std::function<bool()> done, bool right,
              std::string what, float timeout) {
    for (int backOffs = 0; !bot.failed(); ++backOffs) {
        bot.Hold("Btn Throttle", true);
        bot.Hold("Btn Right", right || backOffs > 0, 1);
        Vector3 mark = car ? car->transform().position() : Vector3(0.0f);
        float markedAt = Time::time();
        bool stalled = false;
        co_await bot.WaitFor(
            [&] {
                if (!car) return true;
                if (Time::time() - markedAt >= 1.0f) {
                    stalled = Distance(mark, car->transform().position()) < kStalledBelow;
                    mark = car->transform().position();
                    markedAt = Time::time();
                }
                return done() || stalled;
            },
            what, timeout);
        bot.Hold("Btn Right", false, 1);
        if (bot.failed() || !stalled) co_return;
        if (backOffs == kBackOffs) {
            bot.Fail(fmt::format("the car stalled {} times on the way to {}", kBackOffs + 1, what));
            co_return;
        }
        Debug::Log("Autoplay: the car is held up; backing off");
        bot.Hold("Btn Break", true);
        co_await bot.Wait(kBackOffSeconds);
        bot.Hold("Btn Break", false);
    }
}

// The car called (a rewarded video), got into, driven 20 m on the throttle pedal with a turn to
// the right on the way (one thumb on the throttle, the other on the steering), braked and left
// again at its exit point.
Routine DriveTheCar(AutoplayBot& bot, SandboxLevel& level) {
    co_await bot.TapInPlay("Btn Car");
    co_await bot.WaitFor([&] { return level.Car && level.Car->activeInHierarchy(); },
                         "the car to arrive", 10.0f);
    co_await bot.TapInPlay("Btn CarIn", 10.0f);
    co_await bot.WaitFor([&] { return level.IsIncar && Shown("CarPanl"); }, "the driver's seat",
                         3.0f);
    if (bot.failed()) co_return;
    Ref<GameObject> car = GameObject::Find("Car");
    if (!car) {
        bot.Fail("there is no object \"Car\" to drive");
        co_return;
    }
    bot.Stage("driving");
    const Vector3 start = car->transform().position();
    const float heading = Heading(car->transform());
    auto driven = [&] { return car ? Distance(start, car->transform().position()) : 0.0f; };
    // To the right is clockwise: the heading grows.
    auto turned = [&] {
        return car ? Mathf::DeltaAngle(heading, Heading(car->transform())) : 0.0f;
    };
    co_await Drive(
        bot, car, [&] { return driven() >= kRunUpDistance; }, false, "a run-up", 10.0f);
    if (bot.failed()) co_return;
    co_await Drive(
        bot, car, [&] { return turned() >= kCarTurnDegrees; }, true, "the car to turn right",
        10.0f);
    if (bot.failed()) co_return;
    const float turn = turned();
    co_await Drive(
        bot, car, [&] { return driven() >= kDriveDistance; }, false, "20 m of driving", 30.0f);
    if (bot.failed()) co_return;
    bot.Hold("Btn Break", true);
    co_await bot.Wait(1.5f);
    bot.Hold("Btn Break", false);
    const float distance = driven();
    co_await bot.Tap("Btn CarOut");
    co_await bot.WaitFor([&] { return !level.IsIncar && OnFoot(level) != nullptr; },
                         "the player out of the car", 3.0f);
    if (bot.failed()) co_return;
    bot.Note("car", fmt::format("driven {:.1f} m, turned {:.0f} deg right", distance, turn));
}

Routine CleanUp(AutoplayBot& bot, SandboxLevel& level) {
    std::vector<Ref<GameObject>> spawned(level.Items.begin(), level.Items.end());
    for (const Ref<AI>& a : level.Alliess)
        if (a) spawned.emplace_back(a->gameObject());
    for (const Ref<AI>& a : level.NextBots)
        if (a) spawned.emplace_back(a->gameObject());
    co_await bot.TapInPlay("Btn Clean");
    co_await bot.WaitFor(
        [&] {
            for (const Ref<GameObject>& go : spawned)
                if (go) return false;
            return level.NextBots.empty() && level.Alliess.empty() && level.Items.empty() &&
                   !(level.Car && level.Car->activeSelf());
        },
        "every spawned object to go and the car to be parked", 3.0f);
    if (bot.failed()) co_return;
    bot.Note("clean-up",
             fmt::format("{} objects removed, lists empty, car parked", spawned.size()));
}

Routine SandboxScript(AutoplayBot& bot) {
    co_await bot.WaitForScene(kMenuScene);
    if (bot.failed()) co_return;
    bot.Stage("menu");
    co_await EnterMap(bot, kSandboxMap, PlayerEnum::Hunman);
    co_await bot.WaitFor([] { return FindObjectOfType<SandboxLevel>() != nullptr; },
                         "the sandbox's level", 5.0f);
    if (bot.failed()) co_return;
    SandboxLevel& level = *FindObjectOfType<SandboxLevel>();
    bot.Stage("sandbox");
    co_await FinishTutorial(bot, level);
    if (!bot.failed()) co_await SpawnAndFight(bot, level);
    if (!bot.failed()) co_await CarryABox(bot, level);
    if (!bot.failed()) co_await DriveTheCar(bot, level);
    if (!bot.failed()) co_await CleanUp(bot, level);
    if (bot.failed()) co_return;
    bot.Stage("cleaned");
    co_await bot.TapInPlay("Btn Menu");
    co_await bot.WaitForScene(kMenuScene);
    if (!bot.failed()) bot.Stage("menu again");
}

}  // namespace

void RegisterSandboxScripts() {
    RegisterAutoplayScript(
        {"sandbox",
         "the sandbox from the menu: its tutorial if needed, two nextbots and "
         "two allies fighting, a box carried with the physics gun, 20 m in the car, "
         "clean-up",
         SandboxScript});
}

}  // namespace autoplay
