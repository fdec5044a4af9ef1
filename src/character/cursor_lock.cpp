/*
 * Sets the cursor's lock and visibility from the character each frame, and frees it when disabled.
 */
#include "character/cursor_lock.h"

#include "character/character_behaviour.h"
#include "platform/core/screen.h"

namespace Velmora::Brackfield {

void CursorLock::Update() {
    // An unset character counts as unlocked, so the cursor stays free and visible.
    const bool locked = playerCharacter && playerCharacter->IsCursorLocked();
    engine::Cursor::set_lockState(locked ? engine::CursorLockMode::Locked
                                         : engine::CursorLockMode::None);
    engine::Cursor::set_visible(!locked);
}

void CursorLock::OnDisable() {
    engine::Cursor::set_lockState(engine::CursorLockMode::None);
    engine::Cursor::set_visible(true);
}

}  // namespace Velmora::Brackfield
