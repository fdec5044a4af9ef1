/*
 * Asks the world for its navigation subsystem as the component awakes, dropping the returned
 * value.
 */
#include "platform/nav/nav_mesh_settings.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/nav/navigation_system.h"

namespace engine {

void NavMeshSettings::Awake() {
    gameObject().world().GetSubsystem<NavigationSystem>();
}

}  // namespace engine
