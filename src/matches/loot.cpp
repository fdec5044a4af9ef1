/*
 * Turns a trigger contact into a pickup that comes back. OnTriggerEnter stores who touched it in
 * `player` or `Hunmman`, and the matching callback reads that reference to hand out the item. Both
 * callbacks then switch the object off and schedule Callback_Hide, which switches it on again.
 */
#include "matches/loot.h"

#include "actors/humman.h"
#include "bridge/ad_manager.h"
#include "character/character.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "progression/game_manager.h"

using namespace engine;
using Velmora::Brackfield::Character;

Loot::Loot() {
    // Invoke finds the method by this string, so it must equal the name passed in both pickup
    // callbacks.
    RegisterMethod("Callback_Hide", [this] { Callback_Hide(); });
}

int32_t Loot::LootIndex(Type type) {
    // Wings has the value 23 but shares index 0 with Jump; Weapon_20 gives 21, because None takes
    // 20.
    if (type == Type::Jump || type == Type::Wings) return 0;
    return int32_t(type);
}

void Loot::OnTriggerEnter(Collider& other) {
    GameObject& toucher = other.gameObject();
    GameManager* manager = GameManager::instance.get();
    const PlayerEnum mode = manager ? manager->GameMod : PlayerEnum(-1);
    // The nextbot player can take wings and nothing else.
    if (mode == PlayerEnum::Hunman || (mode == PlayerEnum::Nextbots && _type == Type::Wings)) {
        player = toucher.GetComponent<Character>();
        if (player) Callback_Pickup();
    }
    Hunmman = toucher.GetComponent<Humman>();
    if (Hunmman && _type != Type::Jump) Callback_AIPickup();
}

void Loot::Callback_Pickup() {
    const int32_t index = LootIndex(_type);
    if (_adPickup) {
        // The character stored when the reward arrives is the one that gets it.
        Ref<Loot> self(this);
        // The index is fixed at the touch, while the character is looked up when the action runs.
        ADManager::Instance().SetAction(*this, [self, index] {
            Loot* loot = self.get();
            if (Character* character = loot ? loot->player.get() : nullptr) {
                character->EquipLoot(index);
            }
        });
    } else if (Character* character = player.get()) {
        character->EquipLoot(index);
    }
    if (AudioSource* source = pickupSource.get(); source && pickupSound)
        source->PlayOneShot(pickupSound);
    gameObject().SetActive(false);
    // The return relies on the timer running on while the object is inactive.
    Invoke("Callback_Hide", kReturnDelay);
}

void Loot::Callback_AIPickup() {
    Humman* human = Hunmman.get();
    if (!human) return;
    human->IsAttack = true;
    gameObject().SetActive(false);
    if (GameObject* weapon = human->Weapon.get()) weapon->SetActive(true);
    Invoke("Callback_Hide", kReturnDelay);
}

void Loot::Callback_Hide() {
    gameObject().SetActive(true);
}
