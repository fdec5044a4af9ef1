#include "matches/match_pause.h"

#include "character/character.h"
#include "character/cursor_lock.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/input/player_input.h"

using namespace engine;
using Velmora::Brackfield::Character;

void MatchPause::Awake() {
    PlayerInput* input = GetComponent<PlayerInput>();
    if (!input) return;
    Ref<MatchPause> self(this);
    // The input component keeps the handler, so the handler looks this pause up again at each
    // call.
    input->AddHandler(kLockCursorAction, [self](const Context& context) {
        if (MatchPause* pause = self.get()) pause->OnLockCursor(context);
    });
}

void MatchPause::OnEnable() {
    Ref<MatchPause> self(this);
    focusListener_ = Application::AddFocusListener([self](bool focused) {
        if (MatchPause* pause = self.get(); pause && !focused) pause->Pause();
    });
    // Starting from the current lock keeps the first Update from taking an old difference for a
    // key press.
    if (Character* c = ActiveCharacter()) wasLocked_ = c->cursorLocked;
}

void MatchPause::OnDisable() {
    Application::RemoveFocusListener(focusListener_);
    focusListener_ = 0;
    // Leaving the match (a scene load) must not leave time stopped; the mouse stays free.
    PlayOn(false);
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
        // "Lock Cursor" freed the cursor: pause; locked again while paused: play on. A panel
        // waiting for a choice, or the held free-cursor key, frees it without a pause.
        const auto* lock = c->GetComponent<Velmora::Brackfield::CursorLock>();
        if (!locked && !(lock && lock->releasing())) Pause();
        if (locked) Resume();
    }
    wasLocked_ = c->cursorLocked;
}

void MatchPause::OnLockCursor(const Context& context) {
    // A character toggles its own lock, which Update follows.
    if (!context.performed() || ActiveCharacter()) return;
    if (paused_)
        Resume();
    else
        Pause();
}

void MatchPause::Pause() {
    if (paused_ || !isActiveAndEnabled()) return;
    paused_ = true;
    scaleBefore_ = Time::timeScale();
    Time::set_timeScale(0.0f);
    if (Character* c = ActiveCharacter()) {
        c->cursorLocked = false;
        wasLocked_ = false;
        // Paused while a panel or the held key freed the cursor: it stays free after them.
        if (auto* lock = c->GetComponent<Velmora::Brackfield::CursorLock>()) lock->KeepFree();
    } else {
        cursorBefore_ = Cursor::lockState();
        cursorVisibleBefore_ = Cursor::visible();
        Cursor::set_lockState(CursorLockMode::None);
        Cursor::set_visible(true);
    }
    StopComponents(true);
    if (GameObject* panel = PausePanl.get()) panel->SetActive(true);
    Debug::Log("Match paused.");
}

void MatchPause::Resume() {
    PlayOn(true);
}

void MatchPause::PlayOn(bool relock) {
    if (!paused_) return;
    paused_ = false;
    // A scale set meanwhile (a scene load sets 1) is kept.
    if (Time::timeScale() == 0.0f) Time::set_timeScale(scaleBefore_);
    if (Character* c = ActiveCharacter(); c && relock) {
        c->cursorLocked = true;
        wasLocked_ = true;
    }
    if (cursorBefore_ && relock) {
        Cursor::set_lockState(*cursorBefore_);
        Cursor::set_visible(cursorVisibleBefore_);
    }
    // Dropped even when it was not applied, so that a later pause with a character cannot bring
    // back an old cursor.
    cursorBefore_.reset();
    StopComponents(false);
    if (GameObject* panel = PausePanl.get()) panel->SetActive(false);
    Debug::Log("Match resumed.");
}

void MatchPause::StopComponents(bool stopped) {
    if (stopped) {
        // Only those running now are started again.
        stopped_.clear();
        for (const Ref<Component>& ref : stoppedWhilePaused)
            if (Component* component = ref.get(); component && component->enabled()) {
                component->set_enabled(false);
                stopped_.push_back(ref);
            }
        return;
    }
    for (const Ref<Component>& ref : stopped_)
        if (Component* component = ref.get(); component && !component->gameObject().destroying())
            component->set_enabled(true);
    stopped_.clear();
}
