#pragma once
// A player for tests, demos and benchmarks: it plays the real game through the real input
// system, as a person would. It clicks buttons with the mouse (taps them with a finger when it
// plays by touch), drags the movement stick, swipes the look pad and holds the fire button. It
// reads the game's state only to decide what to do next, never to skip a step, and fails when what
// it sees is wrong.
//
// A script is a routine on the bot: `co_await bot.Tap("Btn StartGame")` and friends, see
// autoplay/autoplay_scripts.h for registering one.
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/math/vector.h"

namespace engine {
class GameObject;
}

namespace autoplay {

struct AutoplayScript;

// What a run saw, for its summary line.
struct AutoplayReport {
    bool finished = false;
    bool passed = false;
    std::string failure;
    // Named figures in the order they were noted ("kills", "coins before", ...).
    std::vector<std::pair<std::string, std::string>> figures;
    std::vector<std::string> stages;
};

class AutoplayBot : public engine::Component {
public:
    // Finger ids: one for taps, one per held control.
    static constexpr int kTapFinger = 10;
    static constexpr int kStickFinger = 11;
    static constexpr int kLookFinger = 12;
    static constexpr int kHoldFinger = 13;
    static constexpr int kInterruptFinger = 14;
    static constexpr int kSecondHoldFinger = 15;
    // Held controls at once: a thumb each (the throttle and a steering button).
    static constexpr int kHands = 2;

    // The bot of this run, if any.
    static AutoplayBot* current();

    const AutoplayScript* script = nullptr;
    AutoplayReport report;
    // --touch: the run passes only if touch-only mode held throughout and no key or mouse
    // control of the game ever changed, so everything it needed came from its fingers.
    bool touchOnly = false;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- steps for scripts (each a routine to co_await)
    // Waits until an active button of that name can be pressed, then presses its centre: with
    // the mouse (moved there, clicked) unless the run plays by touch; the phone's on-screen
    // controls with a finger. A button that waits on a panel needs the cursor the panel frees.
    engine::Routine Tap(std::string buttonName, float timeoutSeconds = 30.0f);
    // The same for a button of the screen pressed during play: the mouse holds the desktop's
    // free-cursor key while the cursor is locked, as a person does.
    engine::Routine TapInPlay(std::string buttonName, float timeoutSeconds = 30.0f);
    // With a finger whatever the run plays with: for a button used while the mouse would be
    // busy holding fire (the physics gun's panel, carrying a box).
    engine::Routine TapByFinger(std::string buttonName, float timeoutSeconds = 30.0f);
    // Waits until `condition` holds; fails the run after `timeoutSeconds` on clock().
    engine::Routine WaitFor(std::function<bool()> condition, std::string what,
                            float timeoutSeconds = 60.0f);
    // Waits `seconds` of game time while answering interruptions.
    engine::Routine Wait(float seconds);
    engine::Routine WaitForScene(int buildIndex, float timeoutSeconds = 60.0f);

    // The bot's own clock, which every time limit of a script reads: the seconds of the frames
    // played, each counted at most as the game counts one (Time::maximumDeltaTime), and counted
    // while the game is paused too. A slow machine's long frames do not run it out before the
    // game has had its time; a pause that never ends does.
    float clock() const { return clock_; }
    // A pause the bot did not ask for by pressing 暂停 (the window lost the focus) it ends with
    // the pause screen's 继续, as a person coming back would; one it asked for is the script's.
    bool pauseAsked() const { return pauseAsked_; }

    // ---- held controls, applied every frame until changed
    // The movement stick's deflection in [-1, 1] per axis (x right, y forward); zero lets go.
    void Stick(engine::Vector2 value);
    // Turns the view by about `degrees` (x right, y up) over the next frames through the look pad,
    // as far as the player's look settings (sensitivity, inverted Y) need for that turn.
    void Look(engine::Vector2 degrees);
    // Holds an on-screen control of that name with `hand` (0 or 1), or lets go of it with false.
    // A hand holds one control at a time: holding another lets go of the first.
    void Hold(const std::string& controlName, bool down, int hand = 0);
    // Lets go of every held control.
    void ReleaseAll();

    // ---- bookkeeping
    // A stage of the run: logged, and pictured when pictures are taken.
    void Stage(const std::string& name);
    void Note(const std::string& figure, const std::string& value);
    void Fail(const std::string& why);
    bool failed() const { return !report.failure.empty(); }
    // The picture wanted at the end of this frame's drawing, if any (taken by the host).
    std::optional<std::string> TakePendingPicture();
    std::string pictureFolder;

    // The screen point at the centre of an active object's rectangle, if it has one.
    static std::optional<engine::Vector2> ScreenCentre(const engine::GameObject& go);
    // Finds an active object by name that a pointer can press now.
    static engine::GameObject* Pressable(const std::string& name);

private:
    engine::Routine Run();
    enum class Pointer { Mouse, MouseInPlay, Finger };
    engine::Routine Press(std::string buttonName, float timeoutSeconds, Pointer pointer);
    engine::Routine Click(engine::Vector2 at, std::string buttonName, bool inPlay);
    // The pause screen's 继续, when the game is paused and no script asked for it.
    bool ResumeForeignPause();
    // Presses an interruption's button with the interruption finger, or the mouse (let go in
    // the next frame).
    bool PressInterruption(const char* buttonName);
    void Push(int type, int finger, engine::Vector2 at);
    void PushMouse(int type, engine::Vector2 at);
    void PushKey(const char* key, bool down);
    void AnswerInterruptions();
    void DriveStick();
    void DriveLook();
    // The drag on the look pad that turns the view by `degrees` with the player's settings.
    static engine::Vector2 PadUnitsFor(engine::Vector2 degrees);
    void DriveHold();
    struct HeldControl;
    void DriveHold(HeldControl& held);
    void CheckPlayedByTouch();
    float CanvasScale() const;

    // Stick.
    engine::Vector2 stickValue_{0.0f};
    bool stickDown_ = false;
    engine::Vector2 stickOrigin_{0.0f};
    // Look: degrees still to turn, and where the finger is.
    engine::Vector2 lookLeft_{0.0f};
    bool lookDown_ = false;
    engine::Vector2 lookAt_{0.0f}, lookStart_{0.0f};
    // Held controls, one per hand.
    struct HeldControl {
        int finger = kHoldFinger;
        std::string name;
        bool wanted = false, down = false;
        engine::Vector2 at{0.0f};
    };
    std::array<HeldControl, kHands> held_{{HeldControl{kHoldFinger, {}, false, false, {}},
                                           HeldControl{kSecondHoldFinger, {}, false, false, {}}}};
    // Interruption taps: the finger (or the mouse) is down on this point until the next frame.
    bool interruptDown_ = false;
    // A click of a script's step is under way: interruptions wait for the mouse.
    bool clicking_ = false;
    engine::Vector2 interruptAt_{0.0f};
    float clock_ = 0.0f;
    // 暂停 pressed, until the pause screen has come and gone.
    bool pauseAsked_ = false;
    bool pauseShown_ = false;
    std::optional<std::string> pendingPicture_;
    int pictureCount_ = 0;
};

}  // namespace autoplay
