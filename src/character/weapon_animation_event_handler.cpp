/*
 * Registers "OnEjectCasing" by name so that a clip event can reach it, then forwards the call to
 * the weapon, or drops it without one.
 */
#include "character/weapon_animation_event_handler.h"

#include "character/weapon_behaviour.h"
#include "platform/core/game_object.h"

namespace Velmora::Brackfield {

WeaponAnimationEventHandler::WeaponAnimationEventHandler() {
    RegisterMethod("OnEjectCasing", [this] { OnEjectCasing(); });
}

void WeaponAnimationEventHandler::Awake() {
    weapon = GetComponent<WeaponBehaviour>();
}

void WeaponAnimationEventHandler::OnEjectCasing() {
    if (weapon) weapon->EjectCasing();
}

}  // namespace Velmora::Brackfield
