/*
 * Turns named animation events into calls on the player character. The constructor ties each event
 * name to a handler and, where the event carries a number, converts its text first. Awake looks
 * the character up, and the handlers forward to it, dropping the event silently when there is
 * none.
 */
#include "character/character_animation_event_handler.h"

#include <string>

#include "character/character_behaviour.h"
#include "kit/log.h"

namespace Velmora::Brackfield {

namespace {

// An event's integer argument; text that is no integer is logged and reads 0.
int IntArgument(const std::string& text) {
    try {
        // Parsing stops at the first character that does not fit, so "12abc" reads 12 without a
        // log entry. Empty text and numbers too large for an int throw and end up in the catch.
        return std::stoi(text);
    } catch (const std::exception&) {
        Log::kill("Animation event argument '" + text + "' is not an integer.");
        // The event still goes ahead with this 0; bad text does not cancel the call.
        return 0;
    }
}

}  // namespace

// The strings are what events are matched by, so renaming one breaks the clips that use it, while
// the methods can be renamed freely. The lambdas capture this and must not be called after the
// object is gone.
CharacterAnimationEventHandler::CharacterAnimationEventHandler() {
    RegisterMethod("OnEjectCasing", [this] { OnEjectCasing(); });
    RegisterMethod("OnAmmunitionFill",
                   [this](const std::string& a) { OnAmmunitionFill(IntArgument(a)); });
    RegisterMethod("OnSetActiveKnife",
                   [this](const std::string& a) { OnSetActiveKnife(IntArgument(a)); });
    RegisterMethod("OnGrenade", [this] { OnGrenade(); });
    RegisterMethod("OnSetActiveMagazine",
                   [this](const std::string& a) { OnSetActiveMagazine(IntArgument(a)); });
    RegisterMethod("OnAnimationEndedBolt", [this] { OnAnimationEndedBolt(); });
    RegisterMethod("OnAnimationEndedReload", [this] { OnAnimationEndedReload(); });
    RegisterMethod("OnAnimationEndedGrenadeThrow", [this] { OnAnimationEndedGrenadeThrow(); });
    RegisterMethod("OnAnimationEndedMelee", [this] { OnAnimationEndedMelee(); });
    RegisterMethod("OnAnimationEndedInspect", [this] { OnAnimationEndedInspect(); });
    RegisterMethod("OnAnimationEndedHolster", [this] { OnAnimationEndedHolster(); });
    RegisterMethod("OnSlideBack", [this](const std::string& a) { OnSlideBack(IntArgument(a)); });
}

void CharacterAnimationEventHandler::Awake() {
    // The lookup happens once here and the result is kept; the handlers do not search again.
    playerCharacter = CharacterBehaviour::FromGameModeService();
}

void CharacterAnimationEventHandler::OnEjectCasing() {
    if (playerCharacter) playerCharacter->EjectCasing();
}
// The amount is passed on unchanged, including a 0 from unreadable text; its meaning is left to
// the character.
void CharacterAnimationEventHandler::OnAmmunitionFill(int amount) {
    if (playerCharacter) playerCharacter->FillAmmunition(amount);
}
void CharacterAnimationEventHandler::OnSetActiveKnife(int active) {
    if (playerCharacter) playerCharacter->SetActiveKnife(active);
}
void CharacterAnimationEventHandler::OnGrenade() {
    if (playerCharacter) playerCharacter->Grenade();
}
void CharacterAnimationEventHandler::OnSetActiveMagazine(int active) {
    if (playerCharacter) playerCharacter->SetActiveMagazine(active);
}
// Like the other handlers for an ended animation, this one relies on the event arriving: nothing
// here times the clip or reports an end by itself.
void CharacterAnimationEventHandler::OnAnimationEndedBolt() {
    if (playerCharacter) playerCharacter->AnimationEndedBolt();
}
void CharacterAnimationEventHandler::OnAnimationEndedReload() {
    if (playerCharacter) playerCharacter->AnimationEndedReload();
}
void CharacterAnimationEventHandler::OnAnimationEndedGrenadeThrow() {
    if (playerCharacter) playerCharacter->AnimationEndedGrenadeThrow();
}
void CharacterAnimationEventHandler::OnAnimationEndedMelee() {
    if (playerCharacter) playerCharacter->AnimationEndedMelee();
}
void CharacterAnimationEventHandler::OnAnimationEndedInspect() {
    if (playerCharacter) playerCharacter->AnimationEndedInspect();
}
void CharacterAnimationEventHandler::OnAnimationEndedHolster() {
    if (playerCharacter) playerCharacter->AnimationEndedHolster();
}
// The value stays an int all the way, as with the knife and the magazine, because event arguments
// are parsed as integers.
void CharacterAnimationEventHandler::OnSlideBack(int back) {
    if (playerCharacter) playerCharacter->SetSlideBack(back);
}

}  // namespace Velmora::Brackfield
