#pragma once
// A pickup in a map: a weapon, a jump or flight aid, or a speed boost. The player's character
// takes it on touch (or after a rewarded video); an armed human that walks into anything but a
// jump aid arms itself. A taken pickup comes back at the same place 5 seconds of game time later.
#include <cstdint>
#include <memory>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine
namespace Velmora::Brackfield {
class Character;
}
class Humman;

class Loot : public engine::Component {
public:
    // The number is also the index handed to the character.
    enum class Type : int32_t {
        Jump = 0,
        Weapon_1 = 1,
        Weapon_2 = 2,
        Weapon_3 = 3,
        Weapon_4 = 4,
        Weapon_5 = 5,
        Weapon_6 = 6,
        Weapon_7 = 7,
        Weapon_8 = 8,
        Weapon_9 = 9,
        Weapon_10 = 10,
        Weapon_11 = 11,
        Weapon_12 = 12,
        Weapon_13 = 13,
        Weapon_14 = 14,
        Weapon_15 = 15,
        Weapon_16 = 16,
        Weapon_17 = 17,
        Weapon_18 = 18,
        Weapon_19 = 19,
        None = 20,
        Weapon_20 = 21,
        // The speed boost: every gait faster for a while.
        InfinitySpeed = 22,
        Wings = 23,
    };

    Type _type = Type::Jump;
    // Taking it needs a rewarded video.
    bool _adPickup = false;
    // The last character and human that touched it.
    engine::Ref<Velmora::Brackfield::Character> player;
    engine::Ref<Humman> Hunmman;
    // Heard when the player takes it; the source sits outside the pickup, which hides itself.
    engine::Ref<engine::AudioSource> pickupSource;
    std::shared_ptr<engine::AudioClip> pickupSound;

    static constexpr float kReturnDelay = 5.0f;

    Loot();
    void OnTriggerEnter(engine::Collider& other) override;
    void Callback_Pickup();
    void Callback_AIPickup();
    void Callback_Hide();

    // The index the character receives: 0 for the jump and wings aids, else the type's value.
    static int32_t LootIndex(Type type);
};
