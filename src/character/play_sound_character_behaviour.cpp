/*
 * Picks a clip by sound kind when an animator state is entered and hands it to the audio service
 * with a delay. Player, inventory and service are looked up once and kept, while the weapon is
 * asked for on each entry, so the sound follows the weapon in hand at that moment.
 */
#include "character/play_sound_character_behaviour.h"

#include "character/character_behaviour.h"
#include "character/inventory_behaviour.h"
#include "character/weapon_behaviour.h"
#include "kit/i_audio_manager_service.h"
#include "kit/i_game_mode_service.h"
#include "kit/service_locator.h"
#include "platform/core/random.h"

namespace Velmora::Brackfield {

namespace {

using Clip = WeaponBehaviour::Clip;
using Type = PlaySoundCharacterBehaviour::SoundType;

Clip AnyOf(const AudioClips& clips) {
    if (clips.empty()) return nullptr;
    // The upper bound is the size itself and must not be drawn: three clips allow indices 0 to 2.
    return clips[size_t(engine::Random::Range(0, int(clips.size())))];
}

// Grenade and melee sounds come from the character's lists, picked at random; the other kinds have
// a single clip on the weapon.
Clip ClipFor(Type type, const CharacterBehaviour& character, const WeaponBehaviour& weapon) {
    switch (type) {
        case Type::GrenadeThrow:
            return AnyOf(character.GetAudioClipsGrenadeThrow());
        case Type::Melee:
            return AnyOf(character.GetAudioClipsMelee());
        case Type::Holster:
            return weapon.GetAudioClipHolster();
        case Type::Unholster:
            return weapon.GetAudioClipUnholster();
        case Type::Reload:
            return weapon.GetAudioClipReload();
        case Type::ReloadEmpty:
            return weapon.GetAudioClipReloadEmpty();
        case Type::ReloadOpen:
            return weapon.GetAudioClipReloadOpen();
        case Type::ReloadInsert:
            return weapon.GetAudioClipReloadInsert();
        case Type::ReloadClose:
            return weapon.GetAudioClipReloadClose();
        case Type::Fire:
            return weapon.GetAudioClipFire();
        case Type::FireEmpty:
            return weapon.GetAudioClipFireEmpty();
        case Type::BoltAction:
            return weapon.GetAudioClipBoltAction();
    }
    // Reached only by a value outside the enumerators; the caller treats null as silence.
    return nullptr;
}

}  // namespace

void PlaySoundCharacterBehaviour::OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo&,
                                               int) {
    ServiceLocator& services = ServiceLocator::Current();
    if (!playerCharacter)
        playerCharacter =
            engine::Ref<CharacterBehaviour>(services.Get<IGameModeService>().GetPlayerCharacter());
    // Retried on later entries for as long as the player or its inventory is not there.
    if (!playerInventory && playerCharacter)
        playerInventory = engine::Ref<InventoryBehaviour>(playerCharacter->GetInventory());
    if (!audioManagerService) audioManagerService = &services.Get<IAudioManagerService>();

    CharacterBehaviour* character = playerCharacter.get();
    InventoryBehaviour* inventory = playerInventory.get();
    WeaponBehaviour* weapon = inventory ? inventory->GetEquipped() : nullptr;
    // A weapon is required even for the character's own grenade and melee sounds.
    if (!character || !weapon || weapon->GravityGun) return;
    if (Clip clip = ClipFor(soundType, *character, *weapon))
        audioManagerService->PlayOneShotDelayed(clip, audioSettings, delay);
}

}  // namespace Velmora::Brackfield
