/*
 * Drives the interaction prompt on each tick: it finds the character's interactor, asks it for
 * something usable, sets the animator's bool from the answer and then fills in the text. The
 * animator is fetched in Awake, the interactor on the first tick that can find one.
 */
#include "hud/text_interaction.h"

#include "character/character_behaviour.h"
#include "character/interactor.h"
#include "kit/log.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace Velmora::Brackfield::Interface {

void TextInteraction::Awake() {
    Element::Awake();
    animator = gameObject().GetComponent<engine::Animator>();
}

void TextInteraction::Tick() {
    engine::Animator* prompt = animator.get();
    if (!prompt) {
        Log::ReferenceError(*this, gameObject());
        return;
    }
    Interactor* interactor = FindInteractor();
    // Null both when there is no interactor and when it cannot interact, so either case hides the
    // prompt.
    Interactable* interactable =
        interactor && interactor->CanInteract() ? interactor->interactable.get() : nullptr;
    prompt->SetBool(stateName, interactable != nullptr);
    // The label keeps its last text while the prompt is hidden.
    if (!interactable) return;
    if (engine::RichTextLabel* text = textToModify.get())
        text->set_text(interactable->GetInteractionText());
}

// The character's interactor is looked up once and then kept.
Interactor* TextInteraction::FindInteractor() {
    // An empty handle is searched for again on the next tick, so a character that appears late is
    // still picked up.
    if (!interactorBehaviour) {
        CharacterBehaviour* character = characterBehaviour.get();
        if (!character) return nullptr;
        interactorBehaviour = character->gameObject().GetComponentInChildren<Interactor>();
    }
    return interactorBehaviour.get();
}

}  // namespace Velmora::Brackfield::Interface
