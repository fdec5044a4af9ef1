/*
 * Passes an actor to the current interactable when the action is performed: the interactor's
 * object, or this component's own if none is set.
 */
#include "character/interactor.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace Velmora::Brackfield {

void Interactor::TryInteract(const engine::InputAction::CallbackContext& context) {
    if (!context.performed() || !CanInteract() || !interactable) return;
    engine::GameObject& who = interactor ? interactor->gameObject() : gameObject();
    interactable->Interact(who);
}

}  // namespace Velmora::Brackfield
