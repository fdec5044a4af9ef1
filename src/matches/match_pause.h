#pragma once
// Pauses a match when the window loses the focus or the player frees the cursor ("Lock
// Cursor"): time stands still (the time scale), the cursor is free and the pause screen shows.
// Its resume button, or locking the cursor again, plays on at the time scale from before.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}
namespace Velmora::Brackfield {
class Character;
}

class MatchPause : public engine::Component {
public:
    static constexpr const char* kPausedText = "已暂停";

    // The pause screen, hidden while playing.
    engine::Ref<engine::GameObject> PausePanl;
    // The player's bodies (one is active at a time); their character holds the cursor lock.
    std::vector<engine::Ref<engine::GameObject>> players;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Pause();
    void Resume();
    bool paused() const { return paused_; }

private:
    Velmora::Brackfield::Character* ActiveCharacter() const;

    int focusListener_ = 0;
    bool paused_ = false;
    bool wasLocked_ = true;
    float scaleBefore_ = 1.0f;
};
