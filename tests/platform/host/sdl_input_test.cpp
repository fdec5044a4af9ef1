// SDL events become engine input events: control names, pixels from the bottom-left, y up.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/host/sdl_input.h"

namespace {

using namespace engine;
using Type = InputEvent::Type;

// Window coordinates are multiplied by the factor 2 to get pixels, and y is then measured up from
// the bottom of the 1440 pixel height.
const SurfaceMetrics kRetina{2560, 1440, 2.0f};  // a 1280 x 720 window on a high-DPI screen

// Translates an event that must yield exactly one result. EXPECT_EQ does not stop the test, so an
// empty result returns a default event instead of indexing an empty vector. The 1.5 is the
// timestamp that the key test looks for.
InputEvent One(const SDL_Event& e) {
    auto out = TranslateEvent(e, kRetina, 1.5);
    EXPECT_EQ(out.size(), 1u);
    return out.empty() ? InputEvent{} : out[0];
}

TEST(SdlInput, KeysByPhysicalPosition) {
    const struct {
        SDL_Scancode code;
        const char* name;
    } cases[] = {{SDL_SCANCODE_W, "w"},
                 {SDL_SCANCODE_SPACE, "space"},
                 {SDL_SCANCODE_LSHIFT, "leftShift"},
                 {SDL_SCANCODE_ESCAPE, "escape"},
                 {SDL_SCANCODE_F1, "f1"},
                 {SDL_SCANCODE_1, "digit1"},
                 {SDL_SCANCODE_0, "digit0"},
                 {SDL_SCANCODE_UP, "upArrow"},
                 {SDL_SCANCODE_KP_0, "numpad0"},
                 {SDL_SCANCODE_LCTRL, "leftCtrl"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = c.code;
        const InputEvent ev = One(e);
        EXPECT_EQ(ev.type, Type::KeyDown);
        EXPECT_EQ(ev.control, c.name);
        EXPECT_EQ(ev.timestamp, 1.5);
    }
    SDL_Event repeat{};
    repeat.type = SDL_KEYDOWN;
    repeat.key.keysym.scancode = SDL_SCANCODE_W;
    repeat.key.repeat = 1;
    EXPECT_TRUE(TranslateEvent(repeat, kRetina, 0).empty());  // held keys are not new presses
    // A key that has no control name yields no event at all, rather than one with an empty name.
    SDL_Event unnamed{};
    unnamed.type = SDL_KEYUP;
    unnamed.key.keysym.scancode = SDL_SCANCODE_APPLICATION;
    EXPECT_TRUE(TranslateEvent(unnamed, kRetina, 0).empty());
}

TEST(SdlInput, MouseInPixelsFromTheBottomLeft) {
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 100;
    move.motion.y = 20;
    move.motion.xrel = 3;
    move.motion.yrel = 4;  // SDL: down the screen
    InputEvent ev = One(move);
    EXPECT_EQ(ev.type, Type::MouseMove);
    // x is 100 * 2 = 200 and y is 1440 - 20 * 2 = 1400. The delta is scaled the same way, but only
    // its sign flips: (3, 4) becomes (6, -8).
    EXPECT_EQ(ev.position, Vector2(200.0f, 1440.0f - 40.0f));
    EXPECT_EQ(ev.delta, Vector2(6.0f, -8.0f));

    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_RIGHT;
    click.button.x = 0;
    // The window's bottom edge: 720 * 2 = 1440 pixels down, which is 0 when counted from the
    // bottom.
    click.button.y = 720;
    ev = One(click);
    EXPECT_EQ(ev.control, "rightButton");
    EXPECT_EQ(ev.position, Vector2(0.0f, 0.0f));

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    // A flipped wheel reports the opposite sign, so y = 1 has to arrive as -1.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    EXPECT_EQ(One(wheel).delta, Vector2(0.0f, -1.0f));

    SDL_Event fromTouch = move;
    fromTouch.motion.which = SDL_TOUCH_MOUSEID;  // touches arrive as touches instead
    EXPECT_TRUE(TranslateEvent(fromTouch, kRetina, 0).empty());
}

TEST(SdlInput, TouchesAndGamepads) {
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.25f;
    finger.tfinger.fingerId = 7;
    InputEvent ev = One(finger);
    EXPECT_EQ(ev.type, Type::TouchDown);
    EXPECT_EQ(ev.id, 7);
    // SDL gives finger positions as fractions of the window, so they scale by the pixel size
    // alone: 0.25 * 2560 = 640 and 1440 - 0.25 * 1440 = 1080. The factor 2 plays no part.
    EXPECT_EQ(ev.position, Vector2(640.0f, 1080.0f));

    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    axis.caxis.value = 32767;  // SDL: stick pushed down
    axis.caxis.which = 3;
    ev = One(axis);
    EXPECT_EQ(ev.control, "leftStickY");
    // Full deflection downwards, 32767, becomes -1 because the engine's y points up.
    EXPECT_FLOAT_EQ(ev.value, -1.0f);
    EXPECT_EQ(ev.id, 3);
    axis.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    axis.caxis.value = -32768;
    // A trigger has no negative side, so even the lowest raw value reads 0 and not -1.
    EXPECT_FLOAT_EQ(One(axis).value, 0.0f);

    SDL_Event added{};
    added.type = SDL_CONTROLLERDEVICEADDED;
    added.cdevice.which = 0;  // a device index, not the instance id the pad's events carry
    EXPECT_TRUE(TranslateEvent(added, kRetina, 0).empty()) << "the host reports the pad it opened";

    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONUP;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    ev = One(button);
    EXPECT_EQ(ev.type, Type::GamepadButtonUp);
    EXPECT_EQ(ev.control, "buttonSouth");

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_EQ(One(focus).type, Type::FocusLost);
}

}  // namespace
