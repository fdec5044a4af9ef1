#pragma once
// Pauses a match when the window loses the focus or the player frees the cursor ("Lock
// Cursor"): time stands still (the time scale), the cursor is free and the pause screen shows.
// Its resume button, or locking the cursor again, plays on at the time scale from before.
// While no character is in play (the player driving a car, the portal maps' flying camera) the
// "Lock Cursor" keys, routed here by a PlayerInput on this object, pause and play on themselves.
#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/screen.h"
#include "platform/input/input_action.h"

namespace engine {
class GameObject;
}
namespace Velmora::Brackfield {
class Character;
}

class MatchPause : public engine::Component {
public:
    using Context = engine::InputAction::CallbackContext;
    static constexpr const char* kPausedText = "已暂停";
    static constexpr const char* kLockCursorAction = "Lock Cursor";

    // The pause screen, hidden while playing.
    engine::Ref<engine::GameObject> PausePanl;
    // The on-screen button that pauses (a phone's only way).
    engine::Ref<engine::GameObject> pauseButton;
    // The player's bodies (at most one is active at a time); a body's character holds the
    // cursor lock.
    std::vector<engine::Ref<engine::GameObject>> players;
    // Components that read the player's input themselves (the flying camera, its guns): off
    // while paused, so that the mouse moved or clicked on the pause screen does nothing behind.
    std::vector<engine::Ref<engine::Component>> stoppedWhilePaused;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Does nothing while this pause is off (the match is over).
    void Pause();
    void Resume();
    bool paused() const { return paused_; }
    // Performed while no character is in play: pause, or play on when paused.
    void OnLockCursor(const Context& context);

private:
    Velmora::Brackfield::Character* ActiveCharacter() const;
    // Lets time run again; `relock` gives the mouse back to the player (not when leaving).
    void PlayOn(bool relock);
    void StopComponents(bool stopped);

    int focusListener_ = 0;
    bool paused_ = false;
    bool wasLocked_ = true;
    float scaleBefore_ = 1.0f;
    // The engine's cursor before a pause that no character held the lock for.
    std::optional<engine::CursorLockMode> cursorBefore_;
    bool cursorVisibleBefore_ = true;
    std::vector<engine::Ref<engine::Component>> stopped_;
};
