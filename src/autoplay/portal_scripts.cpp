// The portal maps, played from the menu: into the lab, shoot both portals with the portal gun,
// fly through one and out of the other, throw a box through them, take the teleporter to the
// worlds, walk through the world-swap doorway and go back to the menu. The run passes only when
// each of these did what a player would see it do.
#include <cmath>
#include <cstdio>
#include <string>

#include "autoplay/autoplay_bot.h"
#include "autoplay/autoplay_scripts.h"
#include "autoplay/match_scripts.h"
#include "platform/core/engine.h"
#include "platform/core/scene_manager.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/text.h"
#include "portals/camera_move.h"
#include "portals/player_controller.h"
#include "portals/portal.h"
#include "portals/tarvo_camera.h"

using namespace engine;

namespace autoplay {

namespace {

constexpr int kMenuScene = 0;
constexpr int kLabMap = 4;  // menu position of the lab: build index 5
constexpr int kWorldsScene = 6;
// Where the bot puts the portals in the lab: on the north wall, and on the west wall.
const Vector3 kBlueSpot{0.0f, 3.0f, 15.0f};
const Vector3 kOrangeSpot{-15.0f, 3.0f, 2.0f};
// The lab's teleporter pad, and a point beyond the worlds' doorway.
const Vector3 kTeleporter{-11.0f, 1.0f, -11.0f};
const Vector3 kBeyondDoorway{0.0f, 2.25f, 6.0f};
// A move of more than this in one frame is a trip through a portal, not flight.
constexpr float kWarpDistance = 2.0f;

PlayerController* Player() {
    return FindObjectOfType<PlayerController>();
}

Portal* PortalNamed(const char* name) {
    GameObject* go = GameObject::Find(name);
    return go ? go->GetComponent<Portal>() : nullptr;
}

std::string Show(const Vector3& v) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", v.x, v.y, v.z);
    return text;
}

// Whether `point` lies in front of `portal` within its outline (grown by `margin`).
bool InFrontOf(const Portal& portal, const Vector3& point, float margin) {
    const Vector3 local = portal.transform().InverseTransformPoint(point);
    return local.z < 0.0f && std::fabs(local.x) < 1.0f + margin &&
           std::fabs(local.y) < 2.0f + margin;
}

// Out of a portal's surface, towards the room in front of it.
Vector3 OutOf(const Portal& portal) {
    return -portal.transform().forward();
}

// Turns the view through the look pad until it looks at `point` within `tolerance` degrees.
// The error is taken from where the view is turning to, so that the pad's swipes do not pile up
// while the camera catches up; then the camera itself is waited for.
Routine AimAt(AutoplayBot& bot, Vector3 point, std::string what, float tolerance = 0.6f) {
    const float until = bot.clock() + 20.0f;
    while (!bot.failed()) {
        PlayerController* player = Player();
        const CameraMove* move = player ? player->cameraMove.get() : nullptr;
        if (!move) {
            bot.Fail("the portal map has no flying player");
            co_return;
        }
        const Vector3 from = player->transform().position();
        const Vector2 heading = AimError(from, move->TargetRotation() * Vec3::forward, point);
        const Vector2 facing = AimError(player->transform(), point);
        if (std::fabs(facing.x) < tolerance && std::fabs(facing.y) < tolerance) co_return;
        if (bot.clock() > until) {
            bot.Fail("could not turn to " + what);
            co_return;
        }
        if (std::fabs(heading.x) >= tolerance * 0.5f || std::fabs(heading.y) >= tolerance * 0.5f)
            bot.Look(heading * 0.5f);
        co_await NextFrame();
    }
}

// Aims at `spot` and shoots portal `index` there with its on-screen button; the portal must
// land on the spot's wall, near the spot, and its marker must show.
Routine ShootPortal(AutoplayBot& bot, int index, Vector3 spot) {
    const char* portalName = index == 0 ? "Portal Blue" : "Portal Orange";
    const char* button = index == 0 ? "Btn Portal Blue" : "Btn Portal Orange";
    const char* marker = index == 0 ? "In Portal" : "Out Portal";
    Portal* portal = PortalNamed(portalName);
    if (!portal) {
        bot.Fail(std::string("the lab has no ") + portalName);
        co_return;
    }
    co_await AimAt(bot, spot, std::string("the spot for ") + portalName);
    if (bot.failed()) co_return;
    const Vector3 before = portal->transform().position();
    co_await bot.Tap(button);
    co_await bot.WaitFor([&] { return Distance(portal->transform().position(), before) > 0.5f; },
                         std::string(portalName) + " to move where it was shot", 3.0f);
    if (bot.failed()) co_return;
    const Vector3 at = portal->transform().position();
    bot.Note(index == 0 ? "blue at" : "orange at", Show(at));
    if (Distance(at, spot) > 1.5f) {
        bot.Fail(std::string(portalName) + " landed at " + Show(at) + ", not at " + Show(spot));
    } else if (!Shown(marker)) {
        bot.Fail(std::string("the marker of ") + portalName + " did not show");
    }
}

// Flies into `in` until the player comes out of `out`: in front of it, moving and looking out
// of its surface.
Routine FlyThrough(AutoplayBot& bot, Portal& in, Portal& out) {
    PlayerController* player = Player();
    if (!player) co_return;
    Transform& body = player->transform();
    Vector3 last = body.position();
    bool warped = false;
    const float until = bot.clock() + 30.0f;
    while (!bot.failed() && !warped) {
        if (bot.clock() > until) {
            bot.Fail("never came out of the partner portal");
            co_return;
        }
        const Vector2 error = AimError(body, in.transform().position());
        bot.Look(error * 0.3f);
        bot.Stick(Vector2(0.0f, std::fabs(error.x) < 10.0f ? 1.0f : 0.0f));
        co_await NextFrame();
        warped = Distance(body.position(), last) > kWarpDistance;
        last = body.position();
    }
    bot.Stick(Vector2(0.0f));
    if (bot.failed()) co_return;
    const Vector3 velocity = player->GetComponent<Rigidbody>()->velocity();
    const float facing = Dot(body.forward(), OutOf(out));
    bot.Note("came out at", Show(body.position()));
    char facingText[32];
    std::snprintf(facingText, sizeof facingText, "%.2f", facing);
    bot.Note("facing out", facingText);
    if (!InFrontOf(out, body.position(), 0.5f)) {
        bot.Fail("the trip through the portal ended at " + Show(body.position()) +
                 ", not in front of its partner");
    } else if (facing < 0.8f) {
        bot.Fail("came out of the partner facing the wrong way");
    } else if (Dot(velocity, OutOf(out)) <= 0.0f) {
        bot.Fail("came out of the partner moving back into it");
    }
}

// Backs away from `portal`, turns to it and throws a box into it; the box must come out of the
// partner at the speed it went in, moving out of the partner's surface.
Routine ThrowBoxThrough(AutoplayBot& bot, Portal& in, Portal& out) {
    PlayerController* player = Player();
    if (!player) co_return;
    // Away from the portal first: the box appears a little ahead of the player.
    const Vector3 standOff = in.transform().position() + OutOf(in) * 5.0f;
    co_await AimAt(bot, standOff, "the stand-off point", 3.0f);
    if (bot.failed()) co_return;
    co_await bot.WaitFor(
        [&] {
            bot.Stick(Vector2(0.0f, 1.0f));
            return Distance(player->transform().position(), in.transform().position()) > 4.5f;
        },
        "flying away from the portal", 10.0f);
    bot.Stick(Vector2(0.0f));
    if (bot.failed()) co_return;
    co_await bot.Wait(0.3f);
    co_await AimAt(bot, in.transform().position() + Vec3::up * 0.4f, "the portal");
    if (bot.failed()) co_return;
    co_await bot.Tap("Btn Throw");
    GameObject* box = nullptr;
    co_await bot.WaitFor([&] { return (box = GameObject::Find("Thrown Box 1")) != nullptr; },
                         "the thrown box", 3.0f);
    if (bot.failed()) co_return;
    Rigidbody* body = box->GetComponent<Rigidbody>();
    Ref<GameObject> watched(box);
    Vector3 last = box->transform().position(), lastVelocity = body->velocity();
    bool warped = false;
    const float until = bot.clock() + 10.0f;
    while (!bot.failed() && !warped) {
        if (!watched || bot.clock() > until) {
            bot.Fail("the box never came out of the partner portal");
            co_return;
        }
        co_await NextFrame();
        if (!watched) continue;
        const Vector3 now = box->transform().position();
        warped = Distance(now, last) > kWarpDistance;
        if (!warped) {
            last = now;
            lastVelocity = body->velocity();
        }
    }
    const Vector3 velocity = body->velocity();
    char speeds[48];
    std::snprintf(speeds, sizeof speeds, "%.2f -> %.2f", Magnitude(lastVelocity),
                  Magnitude(velocity));
    bot.Note("box speed", speeds);
    // Gravity adds at most a frame's pull between the two readings.
    if (!InFrontOf(out, box->transform().position(), 1.0f)) {
        bot.Fail("the box came out at " + Show(box->transform().position()));
    } else if (std::fabs(Magnitude(velocity) - Magnitude(lastVelocity)) >
               0.1f * Magnitude(lastVelocity)) {
        bot.Fail(std::string("the box did not keep its speed: ") + speeds);
    } else if (Dot(velocity, OutOf(out)) <= 0.0f) {
        bot.Fail("the box came out moving back into the partner");
    }
}

// Flies onto the teleporter; its loading screen must name the worlds, which then load.
Routine TakeTeleporter(AutoplayBot& bot) {
    co_await AimAt(bot, kTeleporter, "the teleporter", 2.0f);
    if (bot.failed()) co_return;
    co_await bot.WaitFor(
        [&] {
            if (PlayerController* player = Player()) {
                bot.Look(AimError(player->transform(), kTeleporter) * 0.3f);
                bot.Stick(Vector2(0.0f, 1.0f));
            }
            return Shown("Loading Screen");
        },
        "the teleporter's loading screen", 20.0f);
    bot.Stick(Vector2(0.0f));
    if (bot.failed()) co_return;
    bot.Stage("teleporter");
    GameObject* label = GameObject::Find("Scene Name");
    const std::string shown = label ? label->GetComponent<RichTextLabel>()->text() : "";
    bot.Note("loading screen", shown);
    if (shown != "天空之门") {
        bot.Fail("the teleporter's loading screen reads \"" + shown + "\"");
        co_return;
    }
    co_await bot.WaitForScene(kWorldsScene, 30.0f);
    if (!bot.failed() && SceneManager::Current().GetActiveScene().name != "portal_worlds")
        bot.Fail("the teleporter loaded " + SceneManager::Current().GetActiveScene().name);
}

std::string SkyName() {
    TarvoCamera* sky = TarvoCamera::instance();
    MeshRenderer* dome = sky ? sky->skyboxRenderer.get() : nullptr;
    return dome && dome->sharedMaterial() ? dome->sharedMaterial()->name() : std::string();
}

// Flies through the doorway between the two skies: the dusk sky must be around the player on
// the far side.
Routine WalkThroughDoorway(AutoplayBot& bot) {
    const std::string before = SkyName();
    co_await AimAt(bot, kBeyondDoorway, "the doorway", 2.0f);
    if (bot.failed()) co_return;
    co_await bot.WaitFor(
        [&] {
            PlayerController* player = Player();
            if (!player) return false;
            bot.Look(AimError(player->transform(), kBeyondDoorway) * 0.3f);
            bot.Stick(Vector2(0.0f, 1.0f));
            return player->transform().position().z > 2.0f;
        },
        "passing the doorway", 15.0f);
    bot.Stick(Vector2(0.0f));
    if (bot.failed()) co_return;
    co_await NextFrame();
    const std::string after = SkyName();
    bot.Note("sky", before + " -> " + after);
    bot.Stage("doorway");
    if (before != "Day Sky" || after != "Dusk Sky")
        bot.Fail("the doorway swapped the sky from \"" + before + "\" to \"" + after + "\"");
}

Routine PortalsScript(AutoplayBot& bot) {
    co_await bot.WaitForScene(kMenuScene);
    if (bot.failed()) co_return;
    bot.Stage("menu");
    co_await EnterMap(bot, kLabMap, PlayerEnum::Hunman);
    co_await bot.WaitFor([] { return Player() != nullptr; }, "the lab's player", 5.0f);
    if (bot.failed()) co_return;
    bot.Stage("lab");
    co_await ShootPortal(bot, 0, kBlueSpot);
    if (!bot.failed()) co_await ShootPortal(bot, 1, kOrangeSpot);
    if (bot.failed()) co_return;
    bot.Stage("portals");
    Portal& blue = *PortalNamed("Portal Blue");
    Portal& orange = *PortalNamed("Portal Orange");
    co_await FlyThrough(bot, blue, orange);
    if (bot.failed()) co_return;
    bot.Stage("through");
    co_await ThrowBoxThrough(bot, orange, blue);
    if (bot.failed()) co_return;
    bot.Stage("box");
    co_await TakeTeleporter(bot);
    if (bot.failed()) co_return;
    bot.Stage("worlds");
    co_await WalkThroughDoorway(bot);
    if (bot.failed()) co_return;
    co_await bot.TapInPlay("Btn Menu");
    co_await bot.WaitForScene(kMenuScene);
    if (bot.failed()) co_return;
    bot.Stage("menu again");
}

}  // namespace

void RegisterPortalScripts() {
    RegisterAutoplayScript({"portals",
                            "the portal lab from the menu: both portals shot, a flight and a box "
                            "through them, the teleporter, the world-swap doorway and back to "
                            "the menu",
                            PortalsScript});
}

}  // namespace autoplay
