/*
 * Plays the game by pushing input events, from two sides that share the bot's state. Script steps
 * are coroutines that wait for a condition, press a button, or set what the stick, look pad and
 * hands should be doing; Update then turns those wishes into touch events frame by frame and
 * closes panels that get in the way. A failure is recorded once, makes later waits return at once
 * and asks the game to quit. Flags such as clicking_ and interruptDown_ keep a script's click and
 * an interruption's press from using the mouse together.
 */
#include "autoplay/autoplay_bot.h"

#include <algorithm>
#include <cstdio>

#include "autoplay/autoplay_scripts.h"
#include "autoplay/match_scripts.h"
#include "character/camera_look.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/input_event.h"
#include "platform/core/scene_manager.h"
#include "platform/core/screen.h"
#include "platform/input/input_system.h"
#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/on_screen_control.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "progression/game_settings.h"

using namespace engine;

namespace autoplay {

namespace {

// Set in Start and cleared in OnDestroy, so current() is null before the bot starts and after it
// is gone.
Ref<AutoplayBot> gBot;

constexpr const char* kPausePanel = "PausePanl";
constexpr const char* kPauseButton = "Btn Pause";
constexpr const char* kResumeButton = "Btn Resume";

// The blocking panels any script may meet, and the button that closes each.
struct Interruption {
    const char* panel;
    const char* button;
};
// Tried in this order; the first panel whose button can be pressed gets the press.
constexpr Interruption kInterruptions[] = {
    {"WeaponPanl", "Btn CloseWeaponPanl"},
    {"NoMoneyPanl", "NoMoneyPanl OK"},
    {"BuyScuPanl", "BuyScuPanl OK"},
};

// The desktop's free-cursor key the bot holds, and how long a panel may take to free the cursor.
constexpr const char* kFreeCursorKey = "m";
constexpr float kCursorFreedWithin = 2.0f;

bool CursorLocked() {
    return Cursor::lockState() == CursorLockMode::Locked;
}

// Canvas units of look-pad drag per degree of turn: the pad reads a tenth of a degree per unit.
constexpr float kUnitsPerDegree = 10.0f;
// The longest drag of the look finger in one frame, per axis, in canvas units: 60 is 6 degrees
// before the player's settings count.
constexpr float kMaxLookStep = 60.0f;
// The drag from the stick's centre, in canvas units, that stands for a deflection of 1.
constexpr float kStickRange = 110.0f;

}  // namespace

AutoplayBot* AutoplayBot::current() {
    return gBot.get();
}

void AutoplayBot::Start() {
    gBot = this;
    // The script goes on across scene changes, so the bot must outlive the scene it started in.
    DontDestroyOnLoad(gameObject());
    if (!script) {
        Fail("no script to play");
        return;
    }
    Debug::Logf("Autoplay: playing '{}'", script->name);
    StartCoroutine(Run());
}

void AutoplayBot::OnDestroy() {
    // A bot that has since been replaced must not clear its successor.
    if (gBot.get() == this) gBot = nullptr;
}

Routine AutoplayBot::Run() {
    co_await script->play(*this);
    ReleaseAll();
    // Must come before the result is read, as this check can itself fail the run.
    CheckPlayedByTouch();
    report.finished = true;
    report.passed = !failed();
    World::current().RequestQuit();
}

// Interruptions are answered first, then the held controls are brought in line with what the
// script last asked for. The touch-only check runs each frame because the mode has to hold for the
// whole run, not just at its start.
void AutoplayBot::Update() {
    if (touchOnly && !failed() && !Application::touchOnly())
        Fail("asked to play by touch alone, but keys and the mouse were not turned off");
    clock_ += std::min(Time::unscaledDeltaTime(), Time::maximumDeltaTime());
    AnswerInterruptions();
    DriveStick();
    DriveLook();
    DriveHold();
}

// The type travels as an int so that the header can do without the input event's declaration; it
// is cast back here.
void AutoplayBot::Push(int type, int finger, Vector2 at) {
    InputEvent e;
    e.type = InputEvent::Type(type);
    e.id = finger;
    e.position = at;
    e.timestamp = Time::unscaledTime();
    World::current().PushInputEvent(e);
}

float AutoplayBot::CanvasScale() const {
    // Every game screen uses one reference resolution, so any canvas tells the scale.
    for (Canvas* canvas : EventSystem::current().canvases()) return canvas->scaleFactor();
    return 1.0f;
}

std::optional<Vector2> AutoplayBot::ScreenCentre(const GameObject& go) {
    const RectTransform* rect = go.GetComponent<RectTransform>();
    if (!rect) return std::nullopt;
    return rect->GetScreenRect().center();
}

// Null covers every reason not to press yet: not found, inactive, not interactable, without a
// rectangle, or covered by something else. Callers simply ask again in a later frame.
GameObject* AutoplayBot::Pressable(const std::string& name) {
    GameObject* go = GameObject::Find(name);
    if (!go || !go->activeInHierarchy()) return nullptr;
    if (const Selectable* s = go->GetComponent<Selectable>(); s && !s->IsInteractable())
        return nullptr;
    // Only what the pointer would reach: the topmost element under the centre is this button or
    // one of its parts.
    const auto centre = ScreenCentre(*go);
    if (!centre) return nullptr;
    EventSystem::current().UpdateLayout();
    Graphic* top = EventSystem::current().Raycast(*centre);
    if (!top) return nullptr;
    // The ray often meets a part of the button, such as a label, so the search climbs from what
    // was hit until it meets the button or runs out of parents.
    for (Transform* t = &top->transform(); t; t = t->parent()) {
        if (&t->gameObject() == go) return go;
    }
    return nullptr;
}

void AutoplayBot::PushMouse(int type, Vector2 at) {
    InputEvent e;
    e.type = InputEvent::Type(type);
    e.control = "leftButton";
    e.position = at;
    e.timestamp = Time::unscaledTime();
    World::current().PushInputEvent(e);
}

void AutoplayBot::PushKey(const char* key, bool down) {
    InputEvent e;
    e.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    e.control = key;
    e.timestamp = Time::unscaledTime();
    World::current().PushInputEvent(e);
}

Routine AutoplayBot::Tap(std::string buttonName, float timeoutSeconds) {
    co_await Press(std::move(buttonName), timeoutSeconds, Pointer::Mouse);
}

Routine AutoplayBot::TapInPlay(std::string buttonName, float timeoutSeconds) {
    co_await Press(std::move(buttonName), timeoutSeconds, Pointer::MouseInPlay);
}

Routine AutoplayBot::TapByFinger(std::string buttonName, float timeoutSeconds) {
    co_await Press(std::move(buttonName), timeoutSeconds, Pointer::Finger);
}

// Shared by the three taps, which differ in the pointer they ask for. The button is looked up
// again on each try, and the pointer changes only how it is pressed.
Routine AutoplayBot::Press(std::string buttonName, float timeoutSeconds, Pointer pointer) {
    GameObject* button = nullptr;
    co_await WaitFor([&] { return (button = Pressable(buttonName)) != nullptr; },
                     "the button '" + buttonName + "'", timeoutSeconds);
    // After a timeout the button is still null, and the lines below would read through it.
    if (failed()) co_return;
    // Noted before the press goes out, so that the pause screen it brings up is not taken for a
    // foreign pause and resumed.
    if (buttonName == kPauseButton) pauseAsked_ = true;
    const Vector2 at = *ScreenCentre(*button);
    // The phone's controls are a finger's, whatever the run plays with.
    if (touchOnly || pointer == Pointer::Finger || button->GetComponent<OnScreenControl>()) {
        Push(int(InputEvent::Type::TouchDown), kTapFinger, at);
        co_await NextFrame();
        Push(int(InputEvent::Type::TouchUp), kTapFinger, at);
    } else {
        co_await Click(at, buttonName, pointer == Pointer::MouseInPlay);
    }
    // The release is routed in the next frame's input; the click's effects show after it.
    co_await NextFrame();
    co_await NextFrame();
}

// A click takes the mouse for several frames: move, press and release each get a frame of their
// own. Setting clicking_ first stops new interruption presses by mouse, and the wait then lets one
// already under way be released, since both use the left button.
Routine AutoplayBot::Click(Vector2 at, std::string buttonName, bool inPlay) {
    clicking_ = true;
    co_await WaitFor([this] { return !interruptDown_; }, "the mouse", 5.0f);
    // Remembered because the lock is gone once the key works, yet the key must still be let go at
    // the end.
    const bool holdKey = inPlay && CursorLocked();
    if (holdKey) PushKey(kFreeCursorKey, true);
    // Outside play no key is held, so this waits for the open panel to free the cursor, and fails
    // the run if the cursor stays locked.
    co_await WaitFor([] { return !CursorLocked(); },
                     "the cursor to be free to press '" + buttonName + "'", kCursorFreedWithin);
    if (!failed()) {
        PushMouse(int(InputEvent::Type::MouseMove), at);
        co_await NextFrame();
        PushMouse(int(InputEvent::Type::MouseButtonDown), at);
        co_await NextFrame();
        PushMouse(int(InputEvent::Type::MouseButtonUp), at);
        co_await NextFrame();
    }
    // Also reached after a failure, so the key is not left down and interruptions are not blocked
    // for good.
    if (holdKey) PushKey(kFreeCursorKey, false);
    clicking_ = false;
}

// Returns when the condition holds, or when the run has failed, so a caller that relies on the
// condition must check failed() afterwards. The condition is tested before the time limit: one
// that already holds passes without waiting a frame.
Routine AutoplayBot::WaitFor(std::function<bool()> condition, std::string what,
                             float timeoutSeconds) {
    const float until = clock() + timeoutSeconds;
    while (!failed() && !condition()) {
        if (clock() > until) {
            Fail("gave up waiting for " + what);
            co_return;
        }
        co_await NextFrame();
    }
}

Routine AutoplayBot::Wait(float seconds) {
    const float until = Time::time() + seconds;
    // The wait is in game time but its limit is on the bot's clock, which also runs during a
    // pause. Wait(3) may take up to 90 seconds of that clock before the run fails.
    co_await WaitFor([until] { return Time::time() >= until; },
                     std::to_string(seconds) + " s of game time", seconds * 10.0f + 60.0f);
}

Routine AutoplayBot::WaitForScene(int buildIndex, float timeoutSeconds) {
    co_await WaitFor(
        [buildIndex] { return SceneManager::Current().GetActiveScene().buildIndex == buildIndex; },
        "scene " + std::to_string(buildIndex), timeoutSeconds);
    // The scene's components start in its first frame.
    co_await NextFrame();
}

// Does one thing per frame: lets go of the last press, or makes at most one new one. The release
// comes before the check for a busy mouse, because Click waits for interruptDown_ to clear while
// clicking_ is already set.
void AutoplayBot::AnswerInterruptions() {
    if (interruptDown_) {
        if (touchOnly)
            Push(int(InputEvent::Type::TouchUp), kInterruptFinger, interruptAt_);
        else
            PushMouse(int(InputEvent::Type::MouseButtonUp), interruptAt_);
        interruptDown_ = false;
        return;
    }
    // The mouse answers once the panel has freed the cursor, between the script's own clicks.
    if (!touchOnly && (clicking_ || CursorLocked())) return;
    // A foreign pause goes before the panels; the frame ends here once its button is pressed.
    if (ResumeForeignPause()) return;
    for (const Interruption& i : kInterruptions) {
        GameObject* panel = GameObject::Find(i.panel);
        if (!panel || !panel->activeInHierarchy()) continue;
        if (PressInterruption(i.button)) {
            Debug::Logf("Autoplay: closing '{}'", i.panel);
            return;
        }
    }
}

bool AutoplayBot::PressInterruption(const char* buttonName) {
    GameObject* button = Pressable(buttonName);
    if (!button) return false;
    // Kept so that the release lands on the same point next frame, even if the panel has closed by
    // then.
    interruptAt_ = *ScreenCentre(*button);
    if (touchOnly) {
        Push(int(InputEvent::Type::TouchDown), kInterruptFinger, interruptAt_);
    } else {
        PushMouse(int(InputEvent::Type::MouseMove), interruptAt_);
        PushMouse(int(InputEvent::Type::MouseButtonDown), interruptAt_);
    }
    interruptDown_ = true;
    return true;
}

bool AutoplayBot::ResumeForeignPause() {
    const bool shown = Shown(kPausePanel);
    // The request ends when the screen goes from shown to hidden, not whenever it is hidden:
    // between the bot's press and the screen's appearance it is still hidden, and clearing the
    // flag then would make the bot undo its own pause.
    if (pauseShown_ && !shown) pauseAsked_ = false;
    pauseShown_ = shown;
    if (pauseAsked_ || !shown) return false;
    if (!PressInterruption(kResumeButton)) return false;
    Debug::Log("Autoplay: the game paused without the bot asking (focus lost?); resuming it.");
    return true;
}

void AutoplayBot::Stick(Vector2 value) {
    // Clamped per axis: (2, 0.5) becomes (1, 0.5).
    stickValue_ = Vector2(std::clamp(value.x, -1.0f, 1.0f), std::clamp(value.y, -1.0f, 1.0f));
}

// Moves one finger through down, drag and up, with one event a frame at most. The finger goes down
// on the knob's centre, and later drags are measured from that stored point, since the knob itself
// may move with the finger.
void AutoplayBot::DriveStick() {
    const bool wanted = stickValue_ != Vector2(0.0f);
    GameObject* knob = wanted || stickDown_ ? GameObject::Find("Stick Move") : nullptr;
    // Also lifts when the knob disappears under the finger; the wish stays, so the stick is taken
    // up again once the knob is back.
    if (stickDown_ && (!wanted || !knob || !knob->activeInHierarchy())) {
        Push(int(InputEvent::Type::TouchUp), kStickFinger, stickOrigin_);
        stickDown_ = false;
        return;
    }
    if (!wanted || !knob) return;
    if (!stickDown_) {
        const auto centre = ScreenCentre(*knob);
        if (!centre) return;
        stickOrigin_ = *centre;
        Push(int(InputEvent::Type::TouchDown), kStickFinger, stickOrigin_);
        stickDown_ = true;
        return;
    }
    // Scaled from canvas units to the screen: full forward at a canvas scale of 2 is 220 up from
    // the origin.
    Push(int(InputEvent::Type::TouchMove), kStickFinger,
         stickOrigin_ + stickValue_ * kStickRange * CanvasScale());
}

void AutoplayBot::Look(Vector2 degrees) {
    lookLeft_ = degrees;
}

// Works back from the turn to the drag. With a sensitivity of 2, a turn of 3 degrees needs 15
// units instead of 30, and an inverted Y flips the vertical part so that the view still goes the
// way the script asked.
Vector2 AutoplayBot::PadUnitsFor(Vector2 degrees) {
    Vector2 units = degrees * kUnitsPerDegree;
    // The first-person view turns as the player's settings say; other views (the portal maps'
    // flying camera) turn as they stand.
    const auto* view = FindObjectOfType<Velmora::Brackfield::CameraLook>();
    if (!view || !view->isActiveAndEnabled()) return units;
    const GameSettings& settings = GameSettings::current();
    units /= settings.mouseSensitivity;
    if (settings.invertY) units.y = -units.y;
    return units;
}

void AutoplayBot::DriveLook() {
    GameObject* pad = GameObject::Find("Look Pad");
    const Vector2 step = PadUnitsFor(lookLeft_);
    lookLeft_ = Vector2(0.0f);
    const bool wanted = step != Vector2(0.0f) && pad && pad->activeInHierarchy();
    // Nothing to turn, or no pad to turn on: a finger still down is lifted where it last was.
    if (!wanted) {
        if (lookDown_) Push(int(InputEvent::Type::TouchUp), kLookFinger, lookAt_);
        lookDown_ = false;
        return;
    }
    const float scale = CanvasScale();
    if (!lookDown_) {
        lookStart_ = lookAt_ = *ScreenCentre(*pad);
        Push(int(InputEvent::Type::TouchDown), kLookFinger, lookAt_);
        lookDown_ = true;
        return;
    }
    Vector2 move(std::clamp(step.x, -kMaxLookStep, kMaxLookStep),
                 std::clamp(step.y, -kMaxLookStep, kMaxLookStep));
    // Swipe again from the middle before the finger leaves the pad.
    if (Distance(lookAt_ + move * scale, lookStart_) > 300.0f * scale) {
        Push(int(InputEvent::Type::TouchUp), kLookFinger, lookAt_);
        lookDown_ = false;
        return;
    }
    lookAt_ += move * scale;
    Push(int(InputEvent::Type::TouchMove), kLookFinger, lookAt_);
}

void AutoplayBot::Hold(const std::string& controlName, bool down, int hand) {
    if (hand < 0 || hand >= kHands) {
        Fail("asked to hold '" + controlName + "' with hand " + std::to_string(hand) +
             ", but there are " + std::to_string(kHands));
        return;
    }
    HeldControl& held = held_[size_t(hand)];
    // The old control's finger is lifted here because DriveHold sees just the new name, and with
    // down still set it would take the new control for already pressed.
    if (down && held.down && controlName != held.name) {
        Push(int(InputEvent::Type::TouchUp), held.finger, held.at);
        held.down = false;
    }
    held.name = controlName;
    held.wanted = down;
}

void AutoplayBot::DriveHold() {
    for (HeldControl& held : held_) DriveHold(held);
}

// Compares what the hand should hold with what its finger does, and pushes an event only when they
// differ. If the control goes away the finger lifts but wanted stays, so it is pressed again when
// it returns.
void AutoplayBot::DriveHold(HeldControl& held) {
    GameObject* control = held.wanted ? GameObject::Find(held.name) : nullptr;
    if (!control || !control->activeInHierarchy()) {
        if (held.down) Push(int(InputEvent::Type::TouchUp), held.finger, held.at);
        held.down = false;
        return;
    }
    if (held.down) return;
    const auto centre = ScreenCentre(*control);
    if (!centre) return;
    held.at = *centre;
    Push(int(InputEvent::Type::TouchDown), held.finger, held.at);
    held.down = true;
}

// Runs once the script is done and looks back over the whole run: a device whose last update is
// not 0 has taken input. If both did, the failure names "the keyboard and the mouse".
void AutoplayBot::CheckPlayedByTouch() {
    if (!touchOnly || failed()) return;
    const InputSystem& input = InputSystem::current();
    std::string used;
    if (input.keyboard().lastUpdate() != 0) used = "the keyboard";
    if (input.mouse().lastUpdate() != 0)
        used += std::string(used.empty() ? "" : " and ") + "the mouse";
    if (!used.empty()) {
        Fail("asked to play by touch alone, but " + used + " took input");
        return;
    }
    Note("input", "touches only");
}

// Changes the wishes only. The fingers still down are lifted by the Drive methods in an Update
// that follows, so the touches end through the same path as usual.
void AutoplayBot::ReleaseAll() {
    stickValue_ = Vector2(0.0f);
    lookLeft_ = Vector2(0.0f);
    for (HeldControl& held : held_) held.wanted = false;
}

void AutoplayBot::Stage(const std::string& name) {
    report.stages.push_back(name);
    Debug::Logf("Autoplay: stage '{}' at {:.0f} s of game time", name, Time::time());
    if (!pictureFolder.empty()) {
        char file[64];
        // The counter goes up before it is used, so a first stage "menu" gives "01-menu.png", and
        // names sort in the order played.
        std::snprintf(file, sizeof file, "%02d-%s.png", ++pictureCount_, name.c_str());
        pendingPicture_ = pictureFolder + "/" + file;
    }
}

void AutoplayBot::Note(const std::string& figure, const std::string& value) {
    report.figures.emplace_back(figure, value);
}

// The first reason is kept and later calls do nothing, as what follows a failure is mostly its
// consequence. Nothing is thrown: the script runs on, but its waits return at once.
void AutoplayBot::Fail(const std::string& why) {
    if (failed()) return;
    report.failure = why;
    Debug::LogErrorf("Autoplay: {}", why);
    ReleaseAll();
    // Set here as well as in Run, so the report is complete even when no script was started.
    report.finished = true;
    World::current().RequestQuit();
}

std::optional<std::string> AutoplayBot::TakePendingPicture() {
    auto picture = std::move(pendingPicture_);
    // Moving from an optional leaves it holding a value, so without the reset the same picture
    // would be asked for again.
    pendingPicture_.reset();
    return picture;
}

}  // namespace autoplay
