#pragma once
// Keeps the system cursor locked and hidden while the player plays, and free and shown while
// it is not: while the character's input gate is open ("Lock Cursor" toggles it), while a panel
// that waits for a choice is shown (a `CursorRelease`), and while the desktop's free-cursor key
// is held, for the buttons a screen has during play. A panel or the key also closes the
// character's gate, so a click on a button does not fire the gun behind it; the gate opens
// again when the last of them goes, unless the player had freed the cursor before.
// Without a character (the portal maps' flying camera) the cursor is locked unless freed so.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace Velmora::Brackfield {

class Character;

class CursorLock : public engine::Component {
public:
    // Held on the desktop: the cursor is free for the screen's buttons (M for the mouse; Alt
    // is the portal maps' second portal).
    static constexpr const char* kFreeCursorKey = "m";

    engine::Ref<Character> playerCharacter;

    void Update() override;
    // The cursor is the whole process's: leaving the scene frees it.
    void OnDisable() override;

    // A panel or the held key frees the cursor (the player's own "Lock Cursor" does not count).
    bool releasing() const { return releasing_; }
    // The character's gate stays open when the release ends (a pause opened meanwhile).
    void KeepFree() { relock_ = false; }

private:
    void HoldGate(Character& character, bool release);

    bool releasing_ = false;
    // The gate to lock again when the release ends.
    bool relock_ = false;
};

}  // namespace Velmora::Brackfield
