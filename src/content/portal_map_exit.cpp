/*
 * Ends a portal map by unlocking and showing the mouse pointer, then loading scene 0.
 */
#include "content/portal_map_exit.h"

#include "platform/core/scene_manager.h"
#include "platform/core/screen.h"

namespace content {

using namespace engine;

void PortalMapExit::Leave() {
    Cursor::set_lockState(CursorLockMode::None);
    Cursor::set_visible(true);
    SceneManager::Current().LoadScene(0);
}

}  // namespace content
