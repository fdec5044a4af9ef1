#pragma once
// The "Interact" input: hands the interactor's object to the current interactable, if any.
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/input/input_action.h"
#include "platform/physics/collision.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Velmora::Brackfield {

// Something the player can use by pressing "Interact".
class Interactable : public engine::Component {
public:
    virtual void Interact(engine::GameObject& actor) = 0;
    // What the interaction prompt says about it.
    virtual std::string GetInteractionText() const = 0;
};

class Interactor : public engine::Component {
public:
    engine::Ref<engine::Transform> interactor;
    int mask = ~0;
    float radius = 1.0f;
    float maxDistance = 5.0f;
    engine::RaycastHit hitResult;
    engine::Ref<Interactable> interactable;

    bool CanInteract() const { return true; }
    void TryInteract(const engine::InputAction::CallbackContext& context);
};

}  // namespace Velmora::Brackfield
