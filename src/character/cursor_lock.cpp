#include "character/cursor_lock.h"

#include "character/character_behaviour.h"
#include "platform/core/screen.h"

namespace Velmora::Brackfield {

void CursorLock::Update() {
    const bool locked = playerCharacter && playerCharacter->IsCursorLocked();
    engine::Cursor::SetLockState(locked ? engine::CursorLockMode::Locked
                                        : engine::CursorLockMode::None);
    engine::Cursor::SetVisible(!locked);
}

void CursorLock::OnDisable() {
    engine::Cursor::SetLockState(engine::CursorLockMode::None);
    engine::Cursor::SetVisible(true);
}

}  // namespace Velmora::Brackfield
