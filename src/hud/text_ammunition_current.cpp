/*
 * Writes the equipped weapon's current round count to a text, touching it only when the number
 * differs from the last one written.
 */
#include "hud/text_ammunition_current.h"

#include <string>

#include "character/weapon_behaviour.h"
#include "platform/ui/text.h"

namespace Velmora::Brackfield::Interface {

void TextAmmunitionCurrent::Tick() {
    WeaponBehaviour* weapon = equippedWeaponBehaviour.get();
    engine::Text* text = Text.get();
    if (!weapon || !text) return;
    const int current = weapon->GetAmmunitionCurrent();
    // shown_ starts at INT_MIN, so a first count of 0 is still written.
    if (current == shown_) return;
    shown_ = current;
    text->set_text(std::to_string(current));
}

}  // namespace Velmora::Brackfield::Interface
