#include "matches/match_pause.h"

#include "character/character.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"

using namespace engine;
using Velmora::Brackfield::Character;

void MatchPause::OnEnable() {
    Ref<MatchPause> self(this);
    focusListener_ = Application::AddFocusListener([self](bool focused) {
        if (MatchPause* pause = self.get(); pause && !focused) pause->Pause();
    });
    if (Character* c = ActiveCharacter()) wasLocked_ = c->cursorLocked;
}

void MatchPause::OnDisable() {
    Application::RemoveFocusListener(focusListener_);
    focusListener_ = 0;
    // Leaving the match (a scene load) must not leave time stopped.
    Resume();
}

Character* MatchPause::ActiveCharacter() const {
    for (const Ref<GameObject>& body : players) {
        GameObject* go = body.get();
        if (go && go->activeInHierarchy())
            if (Character* c = go->GetComponent<Character>()) return c;
    }
    return nullptr;
}

void MatchPause::Update() {
    Character* c = ActiveCharacter();
    if (!c) return;
    const bool locked = c->cursorLocked;
    if (locked != wasLocked_) {
        // "Lock Cursor" freed the cursor: pause; locked again while paused: play on.
        if (!locked) Pause();
        if (locked) Resume();
    }
    wasLocked_ = c->cursorLocked;
}

void MatchPause::Pause() {
    if (paused_) return;
    paused_ = true;
    scaleBefore_ = Time::timeScale();
    Time::set_timeScale(0.0f);
    if (Character* c = ActiveCharacter()) {
        c->cursorLocked = false;
        wasLocked_ = false;
    }
    if (GameObject* panel = PausePanl.get()) panel->SetActive(true);
    Debug::Log("Match paused.");
}

void MatchPause::Resume() {
    if (!paused_) return;
    paused_ = false;
    // A scale set meanwhile (a scene load sets 1) is kept.
    if (Time::timeScale() == 0.0f) Time::set_timeScale(scaleBefore_);
    if (Character* c = ActiveCharacter()) {
        c->cursorLocked = true;
        wasLocked_ = true;
    }
    if (GameObject* panel = PausePanl.get()) panel->SetActive(false);
    Debug::Log("Match resumed.");
}
