/*
 * Translates one SDL event at a time into engine input events, keeping no state between calls. The
 * name functions map SDL's key, button and axis codes to control names; a code without a name
 * makes TranslateEvent drop the event. Positions and movements are converted to drawable pixels
 * with y pointing up, so the same surface metrics must describe the window the event came from.
 * Gamepad events carry SDL's instance id, which ties a pad's buttons, axes and removal together.
 */
#include "platform/host/sdl_input.h"

#include <SDL.h>

#include <string>

namespace engine {

// Scancodes stand for places on the keyboard, not for the letters of the user's layout, so "w" is
// the same physical key on QWERTY and AZERTY. The four range tests index tables by the distance
// from the first code of the range and rely on SDL numbering those codes without gaps; the
// remaining keys go through the switch. The returned strings are literals, which the caller must
// not free.
const char* KeyControlName(int scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        static const char* letters[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i",
                                        "j", "k", "l", "m", "n", "o", "p", "q", "r",
                                        "s", "t", "u", "v", "w", "x", "y", "z"};
        return letters[scancode - SDL_SCANCODE_A];
    }
    // SDL numbers the digit row 1 to 9 and then 0, as the keys lie, so 0 has the highest code. The
    // key 0 gives index 9, "digit0", and the key 1 gives index 0, "digit1". Sorting the table from
    // 0 would shift all the names by one.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0) {
        static const char* digits[] = {"digit1", "digit2", "digit3", "digit4", "digit5",
                                       "digit6", "digit7", "digit8", "digit9", "digit0"};
        return digits[scancode - SDL_SCANCODE_1];
    }
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
        static const char* f[] = {"f1", "f2", "f3", "f4",  "f5",  "f6",
                                  "f7", "f8", "f9", "f10", "f11", "f12"};
        return f[scancode - SDL_SCANCODE_F1];
    }
    // The keypad follows the same order as the digit row, with 0 after 9, so its table also ends
    // in 0.
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_0) {
        static const char* pad[] = {"numpad1", "numpad2", "numpad3", "numpad4", "numpad5",
                                    "numpad6", "numpad7", "numpad8", "numpad9", "numpad0"};
        return pad[scancode - SDL_SCANCODE_KP_1];
    }
    switch (scancode) {
        case SDL_SCANCODE_SPACE:
            return "space";
        case SDL_SCANCODE_RETURN:
            return "enter";
        case SDL_SCANCODE_ESCAPE:
            return "escape";
        case SDL_SCANCODE_TAB:
            return "tab";
        case SDL_SCANCODE_BACKSPACE:
            return "backspace";
        case SDL_SCANCODE_DELETE:
            return "delete";
        case SDL_SCANCODE_INSERT:
            return "insert";
        case SDL_SCANCODE_HOME:
            return "home";
        case SDL_SCANCODE_END:
            return "end";
        case SDL_SCANCODE_PAGEUP:
            return "pageUp";
        case SDL_SCANCODE_PAGEDOWN:
            return "pageDown";
        case SDL_SCANCODE_LEFT:
            return "leftArrow";
        case SDL_SCANCODE_RIGHT:
            return "rightArrow";
        case SDL_SCANCODE_UP:
            return "upArrow";
        case SDL_SCANCODE_DOWN:
            return "downArrow";
        case SDL_SCANCODE_LSHIFT:
            return "leftShift";
        case SDL_SCANCODE_RSHIFT:
            return "rightShift";
        case SDL_SCANCODE_LCTRL:
            return "leftCtrl";
        case SDL_SCANCODE_RCTRL:
            return "rightCtrl";
        case SDL_SCANCODE_LALT:
            return "leftAlt";
        case SDL_SCANCODE_RALT:
            return "rightAlt";
        case SDL_SCANCODE_LGUI:
            return "leftMeta";
        case SDL_SCANCODE_RGUI:
            return "rightMeta";
        case SDL_SCANCODE_CAPSLOCK:
            return "capsLock";
        case SDL_SCANCODE_GRAVE:
            return "backquote";
        case SDL_SCANCODE_MINUS:
            return "minus";
        case SDL_SCANCODE_EQUALS:
            return "equals";
        case SDL_SCANCODE_LEFTBRACKET:
            return "leftBracket";
        case SDL_SCANCODE_RIGHTBRACKET:
            return "rightBracket";
        case SDL_SCANCODE_BACKSLASH:
            return "backslash";
        case SDL_SCANCODE_SEMICOLON:
            return "semicolon";
        case SDL_SCANCODE_APOSTROPHE:
            return "quote";
        case SDL_SCANCODE_COMMA:
            return "comma";
        case SDL_SCANCODE_PERIOD:
            return "period";
        case SDL_SCANCODE_SLASH:
            return "slash";
        case SDL_SCANCODE_KP_ENTER:
            return "numpadEnter";
        case SDL_SCANCODE_KP_PLUS:
            return "numpadPlus";
        case SDL_SCANCODE_KP_MINUS:
            return "numpadMinus";
        case SDL_SCANCODE_KP_MULTIPLY:
            return "numpadMultiply";
        case SDL_SCANCODE_KP_DIVIDE:
            return "numpadDivide";
        case SDL_SCANCODE_KP_PERIOD:
            return "numpadPeriod";
        case SDL_SCANCODE_PRINTSCREEN:
            return "printScreen";
        case SDL_SCANCODE_PAUSE:
            return "pause";
        default:
            return "";
    }
}

// Names the four face buttons by where they sit, not by what is printed on them: SDL's A is the
// bottom button and becomes "buttonSouth". Codes outside this list, such as paddles or a touchpad,
// have no name and their events are dropped.
const char* GamepadButtonName(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return "buttonSouth";
        case SDL_CONTROLLER_BUTTON_B:
            return "buttonEast";
        case SDL_CONTROLLER_BUTTON_X:
            return "buttonWest";
        case SDL_CONTROLLER_BUTTON_Y:
            return "buttonNorth";
        case SDL_CONTROLLER_BUTTON_BACK:
            return "select";
        case SDL_CONTROLLER_BUTTON_START:
            return "start";
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return "leftStickPress";
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return "rightStickPress";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return "leftShoulder";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return "rightShoulder";
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return "dpadUp";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return "dpadDown";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return "dpadLeft";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return "dpadRight";
        default:
            return "";
    }
}

// Gives sticks one name per axis, so a diagonal push reaches the engine as separate X and Y
// events. The sign and range of the value are settled in TranslateEvent, not here.
const char* GamepadAxisName(int axis) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return "leftStickX";
        case SDL_CONTROLLER_AXIS_LEFTY:
            return "leftStickY";
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return "rightStickX";
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return "rightStickY";
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return "leftTrigger";
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return "rightTrigger";
        default:
            return "";
    }
}

namespace {

const char* MouseButtonName(int button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return "leftButton";
        case SDL_BUTTON_RIGHT:
            return "rightButton";
        case SDL_BUTTON_MIDDLE:
            return "middleButton";
        case SDL_BUTTON_X1:
            return "backButton";
        case SDL_BUTTON_X2:
            return "forwardButton";
        default:
            return "";
    }
}

// Window coordinates (top-left origin, points) to drawable pixels with the origin bottom-left.
Vector2 ToPixels(float x, float y, const SurfaceMetrics& s) {
    // The scaling comes before the flip, because drawableHeight is already in pixels. With a
    // drawable height of 1440 and 2 pixels per point, the window point (50, 100) becomes (100,
    // 1240).
    return {x * s.pixelsPerPoint, float(s.drawableHeight) - y * s.pixelsPerPoint};
}

}  // namespace

// Builds the result in one InputEvent that each case fills before it calls emit. An event that is
// filtered out or has no match here leaves the list empty, which callers must expect. The
// timestamp is passed in by the caller and copied as it is; SDL's own event time is not used.
std::vector<InputEvent> TranslateEvent(const SDL_Event& e, const SurfaceMetrics& s,
                                       double timestamp) {
    std::vector<InputEvent> out;
    InputEvent ev;
    ev.timestamp = timestamp;
    // Pushes a copy of ev as it stands, so the fields have to be set before the call; a field set
    // afterwards would be missing from the emitted event.
    auto emit = [&](InputEvent::Type type) {
        ev.type = type;
        out.push_back(ev);
    };
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;  // held keys are states, not new presses
            // The key's place decides the name; the characters it types arrive separately through
            // SDL_TEXTINPUT, so one press can lead to both a KeyDown and a TextInput.
            ev.control = KeyControlName(e.key.keysym.scancode);
            if (ev.control.empty()) break;
            emit(e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp);
            break;
        }
        case SDL_TEXTINPUT:
            // Text input has no control name, so the control field carries the typed text itself,
            // in UTF-8. One event may hold several characters, for instance from an input method.
            ev.control = e.text.text;
            emit(InputEvent::Type::TextInput);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // touches come as touches
            ev.position = ToPixels(float(e.motion.x), float(e.motion.y), s);
            // A movement is scaled like a position but has no origin to subtract from, so only the
            // sign of y changes: 3 points down at 2 pixels per point becomes -6.
            ev.delta = Vector2(float(e.motion.xrel), -float(e.motion.yrel)) * s.pixelsPerPoint;
            emit(InputEvent::Type::MouseMove);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL can also make mouse clicks out of touches. They are skipped as the motions are,
            // or one tap would arrive both as a touch and as a click.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            ev.control = MouseButtonName(e.button.button);
            if (ev.control.empty()) break;
            ev.position = ToPixels(float(e.button.x), float(e.button.y), s);
            emit(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::MouseButtonDown
                                               : InputEvent::Type::MouseButtonUp);
            break;
        case SDL_MOUSEWHEEL: {
            // With flipped ("natural") scrolling SDL reports the amounts with the opposite sign,
            // and multiplying by -1 restores the usual meaning. The delta stays in wheel steps and
            // is not scaled to pixels.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            ev.delta = Vector2(float(e.wheel.x), float(e.wheel.y)) * flip;
            emit(InputEvent::Type::MouseWheel);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Normalised coordinates, top-left origin.
            ev.position = {e.tfinger.x * float(s.drawableWidth),
                           (1.0f - e.tfinger.y) * float(s.drawableHeight)};
            // SDL gives finger movement as a fraction of the window, so it is multiplied by the
            // drawable size: a dy of 0.1 on a height of 1000 becomes -100, which is downwards with
            // y up.
            ev.delta = {e.tfinger.dx * float(s.drawableWidth),
                        -e.tfinger.dy * float(s.drawableHeight)};
            // SDL's finger id has 64 bits. Keeping the low 31 makes it fit an int and never
            // negative, and it stays the same from down to up, because all three touch events pass
            // through here.
            ev.id = int(e.tfinger.fingerId & 0x7fffffff);
            emit(e.type == SDL_FINGERDOWN ? InputEvent::Type::TouchDown
                 : e.type == SDL_FINGERUP ? InputEvent::Type::TouchUp
                                          : InputEvent::Type::TouchMove);
            break;
        }
        // A pad that arrives is reported by the host once it has opened it: only then is its
        // instance id, which its later events carry, known (the added event has a device index).
        case SDL_CONTROLLERDEVICEREMOVED:
            // In the removed event, which is the instance id, the same number that the pad's
            // button and axis events carry.
            ev.id = e.cdevice.which;
            emit(InputEvent::Type::GamepadDisconnected);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            ev.control = GamepadButtonName(e.cbutton.button);
            if (ev.control.empty()) break;
            ev.id = e.cbutton.which;
            emit(e.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::Type::GamepadButtonDown
                                                    : InputEvent::Type::GamepadButtonUp);
            break;
        case SDL_CONTROLLERAXISMOTION: {
            ev.control = GamepadAxisName(e.caxis.axis);
            if (ev.control.empty()) break;
            ev.id = e.caxis.which;
            const bool trigger = e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ||
                                 e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
            const bool vertical = e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY ||
                                  e.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTY;
            // The raw axis runs from -32768 to 32767. Dividing by 32767 makes the top exactly 1,
            // but the bottom comes out slightly below -1, so it is clamped.
            float v = std::max(-1.0f, float(e.caxis.value) / 32767.0f);
            if (vertical) v = -v;  // SDL's sticks point down for positive y
            // Triggers rest at 0 and go up to 1, so a negative reading is cut to 0. Sticks keep
            // their full range from -1 to 1.
            if (trigger) v = std::max(0.0f, v);
            ev.value = v;
            emit(InputEvent::Type::GamepadAxis);
            break;
        }
        case SDL_WINDOWEVENT:
            // Losing and gaining focus are the two window events that become input events;
            // resizing, moving and the rest give none.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) emit(InputEvent::Type::FocusLost);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) emit(InputEvent::Type::FocusGained);
            break;
        default:
            break;
    }
    return out;
}

}  // namespace engine
