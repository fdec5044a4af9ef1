/*
 * Sets the system cursor's lock and visibility on each update from the character's `cursorLocked`,
 * or from the release state alone when there is no character. HoldGate closes that gate during a
 * release and restores it afterwards.
 */
#include "character/cursor_lock.h"

#include "character/character.h"
#include "character/cursor_release.h"
#include "platform/core/screen.h"
#include "platform/input/input.h"

namespace Velmora::Brackfield {

void CursorLock::Update() {
    const bool release = CursorRelease::Any() || engine::Input::GetKey(kFreeCursorKey);
    Character* character = playerCharacter.get();
    // Must run before `releasing_` is overwritten: HoldGate compares the new state with the
    // previous update's to recognise the start and the end of a release.
    if (character) HoldGate(*character, release);
    releasing_ = release;
    const bool locked = character ? character->cursorLocked : !release;
    engine::Cursor::set_lockState(locked ? engine::CursorLockMode::Locked
                                         : engine::CursorLockMode::None);
    engine::Cursor::set_visible(!locked);
}

void CursorLock::HoldGate(Character& character, bool release) {
    if (release) {
        // Locked meanwhile (a pause played on): locked again afterwards.
        relock_ = releasing_ ? relock_ || character.cursorLocked : character.cursorLocked;
        character.cursorLocked = false;
    } else if (releasing_ && relock_) {
        character.cursorLocked = true;
    }
}

void CursorLock::OnDisable() {
    engine::Cursor::set_lockState(engine::CursorLockMode::None);
    engine::Cursor::set_visible(true);
}

}  // namespace Velmora::Brackfield
