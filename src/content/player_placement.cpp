/*
 * Sets up a timed map's player and pickups. PlacePlayer instantiates the prefab of the mode, hands
 * its Player the death panels, texts and sound, and returns the body switched off. PlacePickups
 * turns each spot into a trigger box with a Loot and a spinning child shape, choosing loot type
 * and colour by the spot's kind. The death clip and the weapon turn are static, so they carry over
 * from one map to the next.
 */
#include "content/player_placement.h"

#include <string>

#include "actors/player.h"
#include "content/actor_templates.h"
#include "content/match_screens.h"
#include "content/player_character.h"
#include "content/primitive_shapes.h"
#include "content/sound_synth.h"
#include "content/sounds/effect_sounds.h"
#include "matches/loot.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"

using namespace engine;

namespace content {

namespace {

// The tone is built on the first call and shared by later players.
std::shared_ptr<AudioClip> DeathSound() {
    static const auto clip = MakeTone("PlayerDeath", Tone{0.6f, 180.0f, 0.25f, 1.5f, 0.8f});
    return clip;
}

void WireDeath(Player& player, const MatchScreens& screens) {
    player.RespawnPanl = screens.respawn;
    player.PlayerKillText = screens.killText;
    player.NextbotRespawnPanl = screens.nextbotRespawn;
    player.NextbotKillText = screens.nextbotKillText;
    player.Dead = DeathSound();
    AudioSource& source = player.gameObject().AddComponent<AudioSource>();
    source.set_playOnAwake(false);
    player.source = source;
}

// The weapons pickups hand out, in turn: every shop weapon slot but the fallback's.
Loot::Type NextWeapon() {
    // Counts weapon pickups, not maps: with 13 slots the first gives 1, the thirteenth 21 and the
    // fourteenth 1 again.
    static int next = 0;
    static const int slots[] = {1, 2, 3, 5, 7, 9, 10, 12, 13, 15, 17, 19, 21};
    return Loot::Type(slots[next++ % std::size(slots)]);
}

// Asking for a weapon uses up a turn in NextWeapon, so call this once per pickup.
Loot::Type TypeOf(PickupKind kind) {
    switch (kind) {
        case PickupKind::Jump:
            return Loot::Type::Jump;
        case PickupKind::Wings:
            return Loot::Type::Wings;
        case PickupKind::Speed:
            return Loot::Type::InfinitySpeed;
        case PickupKind::Weapon:
            break;
    }
    return NextWeapon();
}

// The reward colour wins over the kind, so a rewarded Wings spot is gold too.
Color ColorOf(PickupKind kind, bool rewarded) {
    if (rewarded) return Color(0.95f, 0.8f, 0.2f, 1.0f);
    switch (kind) {
        case PickupKind::Jump:
            return Color(0.3f, 0.8f, 0.95f, 1.0f);
        case PickupKind::Wings:
            return Color(0.95f, 0.95f, 1.0f, 1.0f);
        case PickupKind::Speed:
            return Color(0.4f, 0.95f, 0.4f, 1.0f);
        case PickupKind::Weapon:
            break;
    }
    return Color(0.85f, 0.3f, 0.25f, 1.0f);
}

// Turns slowly so that a pickup reads as one from afar.
class Spin : public Component {
public:
    // Scaling by the frame time gives 90 degrees a second at any frame rate, a full turn in four
    // seconds.
    void Update() override { transform().Rotate(Vector3(0.0f, 90.0f * Time::deltaTime(), 0.0f)); }
};

}  // namespace

GameObject& PlacePlayer(World&, PlayerEnum mode, const Vector3& at, const MatchScreens& screens) {
    GameObject& body = Instantiate(PlayerCharacterPrefab(mode), at, QuaternionIdentity());
    body.set_name(mode == PlayerEnum::Nextbots ? "Nextbot Player" : "Player");
    if (Player* player = body.GetComponent<Player>()) WireDeath(*player, screens);
    body.SetActive(false);
    return body;
}

void PlacePickups(World& world, const std::vector<PickupSpot>& spots) {
    // One flat source for every pickup's chime: a taken pickup hides itself with its sources.
    AudioSource& chime = world.CreateGameObject("Pickup Sounds").AddComponent<AudioSource>();
    chime.set_playOnAwake(false);
    int n = 0;
    for (const PickupSpot& spot : spots) {
        GameObject& go = world.CreateGameObject("Loot " + std::to_string(++n));
        go.set_layer(kZoneLayer);
        // Raised by half the box's height of 1.6, so the trigger stands from the spot up to 1.6
        // above it.
        go.transform().set_position(spot.at + Vector3(0.0f, 0.8f, 0.0f));
        BoxCollider& box = go.AddComponent<BoxCollider>();
        box.set_isTrigger(true);
        box.set_size(Vector3(1.2f, 1.6f, 1.2f));
        Loot& loot = go.AddComponent<Loot>();
        loot._type = TypeOf(spot.kind);
        loot._adPickup = spot.rewarded;
        loot.pickupSource = chime;
        loot.pickupSound = sounds::PickupSound();
        // The shape is a child so that its scale and spin leave the trigger box alone.
        GameObject& look = Child(go, "Look");
        look.transform().set_localScale(Vector3(0.6f));
        AddShape(look,
                 spot.kind == PickupKind::Weapon ? PrimitiveType::Cube : PrimitiveType::Sphere,
                 ColorOf(spot.kind, spot.rewarded));
        look.AddComponent<Spin>();
    }
}

}  // namespace content
