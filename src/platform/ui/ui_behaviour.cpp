/*
 * Binds each component to its object's RectTransform, ensured at construction.
 */
#include "platform/ui/ui_behaviour.h"

#include "platform/core/game_object.h"

namespace engine {

UIBehaviour::UIBehaviour() : rect_(&EnsureRectTransform(gameObject())) {}

}  // namespace engine
