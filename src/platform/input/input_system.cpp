/*
 * Turns the world's queued input events into control values and drives the enabled actions from
 * them. Input runs one update: it clears the per-frame values, takes the events, sends each
 * through ProcessEvent, then ticks the actions and the axes. Device events end in WriteControl,
 * which stores a leaf's value and has Notify call the bindings that watch it. Those calls can run
 * game callbacks that enable or disable actions, so the loops walk copies and check actionSet_
 * before touching an action. Changes to devices or actions set monitorsDirty_, and the lookup
 * table is rebuilt at the next notification.
 */
#include "platform/input/input_system.h"

#include <algorithm>

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/control_path.h"
#include "platform/input/gamepad.h"
#include "platform/input/input_action.h"
#include "platform/input/input_action_map.h"
#include "platform/input/input_action_state.h"
#include "platform/input/input_recorder.h"
#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"
#include "platform/input/touchscreen.h"

namespace engine {

InputSystem::InputSystem(World& world) : world_(world) {
    // owned_ keeps the devices alive and these are plain pointers to them. They are used without
    // null checks, which holds because RemoveDevice refuses these three.
    keyboard_ = static_cast<Keyboard*>(&AddDevice(std::make_unique<Keyboard>()));
    mouse_ = static_cast<Mouse*>(&AddDevice(std::make_unique<Mouse>()));
    touchscreen_ = static_cast<Touchscreen*>(&AddDevice(std::make_unique<Touchscreen>()));
}

InputSystem::~InputSystem() {
    // Actions outlive worlds (assets are long-lived data): leave them disabled and detached.
    for (InputAction* a : actions_) {
        // The fields are set directly, with no cancelling, so no callback runs from here while the
        // system is being torn down.
        a->enabled_ = false;
        a->state_->system = nullptr;
        ++a->state_->generation;
    }
}

namespace {
// The initialiser is run for its effect: at program start it hands World a function that asks a
// world for its InputSystem.
const bool kMadeWithEveryWorld =
    World::MakeWithEveryWorld([](World& world) { world.GetSubsystem<InputSystem>(); });
}  // namespace

InputSystem& InputSystem::current() {
    return World::current().GetSubsystem<InputSystem>();
}

// Unscaled time, so slowing or pausing the game's time scale does not stretch tap intervals.
// Touches are timed with this clock too, not with the timestamp in the event.
double InputSystem::now() const {
    return world_.time().unscaledTime;
}

void InputSystem::LogOnce(bool error, const std::string& key, const std::string& message) const {
    // insert reports false for a key seen before. Callers prefix their keys, "key:" or "pad:" for
    // instance, so the same name from two sources is logged once for each.
    if (!logged_.insert(key).second) return;
    if (error)
        Debug::LogError(message);
    else
        Debug::LogWarning(message);
}

// ---------------------------------------------------------------- devices

InputDevice& InputSystem::AddDevice(std::unique_ptr<InputDevice> device) {
    // Taken before the move below, which leaves the unique_ptr empty.
    InputDevice& ref = *device;
    ref.system_ = this;
    owned_.push_back(std::move(device));
    devices_.push_back(&ref);
    if (auto* pad = dynamic_cast<Gamepad*>(&ref)) {
        // Hardware pads come before the on-screen one.
        auto at = ref.isVirtual() ? gamepads_.end()
                                  : std::find_if(gamepads_.begin(), gamepads_.end(),
                                                 [](Gamepad* g) { return g->isVirtual(); });
        // Hardware pads stay in order of arrival, ahead of virtual ones: adding hardware B to [A,
        // V] gives [A, B, V].
        gamepads_.insert(at, pad);
    }
    DevicesChanged();
    return ref;
}

void InputSystem::RemoveDevice(InputDevice& device) {
    if (&device == keyboard_ || &device == mouse_ || &device == touchscreen_) {
        Debug::LogError("The keyboard, mouse and touchscreen stay; '" + device.name() +
                        "' is not removed.");
        return;
    }
    // The order matters from here on. The device leaves the lists first, then DevicesChanged makes
    // the actions resolve their controls without it, and the last line destroys it. Destroying it
    // earlier would leave actions with pointers to freed controls. The caller's reference is dead
    // on return.
    std::erase(devices_, &device);
    std::erase(gamepads_, static_cast<Gamepad*>(dynamic_cast<Gamepad*>(&device)));
    for (auto it = onScreenDevices_.begin(); it != onScreenDevices_.end();)
        it = it->second == &device ? onScreenDevices_.erase(it) : std::next(it);
    DevicesChanged();
    std::erase_if(owned_, [&](const auto& d) { return d.get() == &device; });
}

// Finds the hardware pad with this id or makes one, so a pad whose connection was never announced
// still works from its first event. Virtual pads are passed over.
Gamepad& InputSystem::GamepadFor(int id) {
    for (Gamepad* g : gamepads_)
        if (!g->isVirtual() && g->deviceId() == id) return *g;
    // Counts the pads already there to name the new one: the first is "Gamepad", and with one
    // present the next is "Gamepad1".
    const size_t hardware = size_t(std::count_if(gamepads_.begin(), gamepads_.end(),
                                                 [](Gamepad* g) { return !g->isVirtual(); }));
    auto pad =
        std::make_unique<Gamepad>(hardware == 0 ? "Gamepad" : "Gamepad" + std::to_string(hardware));
    pad->deviceId_ = id;
    return static_cast<Gamepad&>(AddDevice(std::move(pad)));
}

// Gives the control a path names on a virtual device, making the device at first use. On failure
// the result is null and error, when given, holds the reason.
InputControl* InputSystem::OnScreenControl(std::string_view text, std::string* error) {
    auto path = ParseControlPath(text, error);
    if (!path) return nullptr;
    if (path->layout.empty() || path->control.empty()) {
        if (error)
            *error = "an on-screen control needs a path like <Gamepad>/buttonSouth, got '" +
                     std::string(text) + "'";
        return nullptr;
    }
    // Several layouts share a device: Pointer goes to the virtual mouse, and known layouts not
    // named here go to one virtual gamepad.
    std::string kind;
    if (EqualsIgnoreCase(path->layout, "Keyboard"))
        kind = "Keyboard";
    else if (EqualsIgnoreCase(path->layout, "Mouse") || EqualsIgnoreCase(path->layout, "Pointer"))
        kind = "Mouse";
    else if (EqualsIgnoreCase(path->layout, "Touchscreen"))
        kind = "Touchscreen";
    else if (IsKnownLayout(path->layout))
        kind = "Gamepad";
    else {
        if (error)
            *error = "unknown device layout '" + path->layout + "' in '" + std::string(text) + "'";
        return nullptr;
    }
    // A reference into the map, so the assignment below stores the new device for later calls.
    // RemoveDevice erases the entry, after which the next call makes a fresh device.
    InputDevice*& device = onScreenDevices_[kind];
    if (!device) {
        std::unique_ptr<InputDevice> made;
        if (kind == "Keyboard")
            made = std::make_unique<Keyboard>();
        else if (kind == "Mouse")
            made = std::make_unique<Mouse>();
        else if (kind == "Touchscreen")
            made = std::make_unique<Touchscreen>();
        else
            made = std::make_unique<Gamepad>();
        made->name_ = "OnScreen" + kind;
        // Must be set before AddDevice, which asks isVirtual() to place a pad behind the hardware
        // ones.
        made->virtual_ = true;
        device = &AddDevice(std::move(made));
    }
    InputControl* control = device->GetControl(path->control);
    if (!control && error)
        *error = "unknown control '" + path->control + "' in '" + std::string(text) + "'";
    return control;
}

// Resolves every enabled action's controls again after a device came or went, then reports each
// binding as changed, since its value may now come from another control.
void InputSystem::DevicesChanged() {
    monitorsDirty_ = true;
    const double t = now();
    const auto actions = actions_;
    for (InputAction* a : actions) {
        // A callback from an earlier action in this loop may have disabled this one, so the
        // pointer is looked up before it is followed.
        if (!actionSet_.contains(a)) continue;
        InputActionState& s = *a->state_;
        std::vector<InputDevice*> usable = devices_;
        if (a->map_) {
            // A map limited to certain devices sees just those; without a limit all devices stay
            // usable.
            if (const auto& only = a->map_->EffectiveDevices())
                std::erase_if(usable, [&](InputDevice* d) {
                    return std::find(only->begin(), only->end(), d) == only->end();
                });
        }
        s.ResolveControls(usable);
        for (size_t b = 0; b < s.bindings.size(); ++b)
            if (!s.OnBindingChanged(int(b), t)) break;
    }
}

// ---------------------------------------------------------------- actions

void InputSystem::RegisterAction(InputAction& action) {
    // Enabling twice does nothing, so an action appears once in actions_.
    if (actionSet_.contains(&action)) return;
    InputActionState& s = *action.state_;
    ++s.generation;
    s.system = this;
    action.enabled_ = true;
    // Bindings are built first, then matched to controls, and after that the state is reset and
    // sampled. The action joins the lists last, so Notify and Input do not reach it half prepared.
    s.Build();
    std::vector<InputDevice*> usable = devices_;
    if (action.map_) {
        if (const auto& only = action.map_->EffectiveDevices())
            std::erase_if(usable, [&](InputDevice* d) {
                return std::find(only->begin(), only->end(), d) == only->end();
            });
    }
    s.ResolveControls(usable);
    s.Reset();
    s.SampleSilently();
    // Value actions get the initial check whatever their own flag says; other types need the flag.
    s.pendingInitialCheck = action.initialStateCheck_ || action.type_ == InputActionType::Value;
    actions_.push_back(&action);
    actionSet_.insert(&action);
    monitorsDirty_ = true;
}

// With notify, an action in progress is cancelled first, while it is still registered and attached
// to the system. Without it the state is dropped silently.
void InputSystem::UnregisterAction(InputAction& action, bool notify) {
    if (!actionSet_.contains(&action)) return;
    InputActionState& s = *action.state_;
    if (notify) {
        // The cancelling may run callbacks, and one of them may have unregistered this action
        // already. Going on would then reset it a second time, or undo a state set up inside the
        // callback.
        if (!s.CancelInProgress(now()) || !actionSet_.contains(&action)) return;  // handled inside
    }
    ++s.generation;
    s.Reset();
    action.enabled_ = false;
    s.system = nullptr;
    std::erase(actions_, &action);
    actionSet_.erase(&action);
    monitorsDirty_ = true;
}

// Turns "this action reads these controls" into "this control feeds these bindings", so a write
// needs one lookup. Lists follow the order in which actions were enabled, and that is the order
// they are notified in.
void InputSystem::RebuildMonitors() {
    monitors_.clear();
    std::vector<std::pair<InputControl*, int>> sources;
    for (InputAction* a : actions_) {
        sources.clear();
        a->state_->CollectSources(sources);
        for (const auto& source : sources) {
            const int binding = source.second;
            auto& list = monitors_[source.first];
            // A binding that reaches the same control twice is listed once, or one write would
            // notify it twice. Two bindings of one action on the same control both stay.
            const bool known = std::any_of(list.begin(), list.end(), [&](const Monitor& m) {
                return m.action == a && m.binding == binding;
            });
            if (!known) list.push_back({a, binding});
        }
    }
    monitorsDirty_ = false;
}

void InputSystem::Notify(InputControl& leaf) {
    // Rebuilding waits until here, so enabling twenty actions in a row costs one rebuild.
    if (monitorsDirty_) RebuildMonitors();
    auto it = monitors_.find(&leaf);
    if (it == monitors_.end()) return;
    const std::vector<Monitor> list = it->second;  // callbacks may enable or disable actions
    const double t = now();
    for (const Monitor& m : list) {
        if (!actionSet_.contains(m.action)) continue;
        InputActionState& s = *m.action->state_;
        // An action disabled and enabled again by a callback may come back with fewer bindings
        // than the copied list knew, hence the range check.
        if (size_t(m.binding) < s.bindings.size()) s.OnBindingChanged(m.binding, t);
    }
}

// ---------------------------------------------------------------- state

void InputSystem::WriteControl(InputControl& control, float value) {
    // Each overload passes on the kinds the other handles, so callers need not know a control's
    // kind. A single number for a vector becomes its x, with y at 0.
    if (control.kind() == InputControlKind::Vector2) {
        WriteControl(control, Vector2(value, 0.0f));
        return;
    }
    if (!control.isLeaf()) {
        LogOnce(true, "derived:" + control.path(),
                "Control " + control.path() +
                    " is computed from other controls and cannot be written.");
        return;
    }
    // An unchanged value stops here: no notification, no new stamps. That is why repeated key-down
    // events for a held key have no effect.
    if (control.state_ == value) return;
    const bool was = control.state_ >= InputControl::kPressPoint;
    control.state_ = value;
    const bool is = value >= InputControl::kPressPoint;
    // Stamped just when the value crosses the press point. A trigger moving between two values
    // above it is not pressed anew.
    if (is && !was) control.pressedUpdate_ = updateCount_;
    if (!is && was) control.releasedUpdate_ = updateCount_;
    control.device_->lastUpdate_ = updateCount_;
    // Comes last, so callbacks see the new value and its stamps.
    Notify(control);
}

void InputSystem::WriteControl(InputControl& control, Vector2 value) {
    if (control.kind() != InputControlKind::Vector2) {
        WriteControl(control, value.x);
        return;
    }
    // A stick or pad made of four directions takes the vector split into positive parts: (-1, 0.5)
    // writes right 0, left 1, up 0.5 and down 0. If one of the four is missing, nothing is
    // written.
    if (control.derive_ || control.layout() == "Dpad") {
        InputControl* up = control.child("up");
        InputControl* down = control.child("down");
        InputControl* left = control.child("left");
        InputControl* right = control.child("right");
        if (up && down && left && right) {
            WriteControl(*right, std::max(0.0f, value.x));
            WriteControl(*left, std::max(0.0f, -value.x));
            WriteControl(*up, std::max(0.0f, value.y));
            WriteControl(*down, std::max(0.0f, -value.y));
        }
        return;
    }
    // The axes are written one after the other, each with its own notification, so a callback from
    // the first write sees the new x beside the old y.
    if (InputControl* x = control.child("x")) WriteControl(*x, value.x);
    if (InputControl* y = control.child("y")) WriteControl(*y, value.y);
}

void InputSystem::BeginUpdate() {
    // Raised before anything is written, so that the stamps made by the clearing below and by this
    // update's events carry the new number.
    ++updateCount_;
    // Movement and scroll are sums over one update; ProcessEvent adds each event to them, so they
    // have to start from zero.
    WriteControl(mouse_->delta(), Vector2(0.0f));
    WriteControl(mouse_->scroll(), Vector2(0.0f));
    auto& touches = touchscreen_->touches_;
    // A finished touch stays in the list for the update in which it ended, so the game can see
    // that phase, and goes at the start of the next.
    std::erase_if(touches, [](const TouchState& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    // A held finger counts as stationary until an event in this update moves it.
    for (TouchState& t : touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2(0.0f);
        t.beganThisFrame = false;
    }
    WriteControl(touchscreen_->delta(), Vector2(0.0f));
}

void InputSystem::Input() {
    BeginUpdate();
    std::vector<InputEvent> events = world_.TakeInputEvents();
    // The recorder gets the whole list before the first event is processed. Without a recorder in
    // the world this step is skipped.
    if (InputRecorder* recorder = world_.FindSubsystem<InputRecorder>())
        recorder->TakeFrame(events);
    for (const InputEvent& e : events) ProcessEvent(e);
    // Ticking follows all events, so actions see the update's final control values.
    const double t = now();
    const auto actions = actions_;
    for (InputAction* a : actions)
        if (actionSet_.contains(a)) a->state_->Tick(t);
    axes_.Update(*this, world_.time().unscaledDeltaTime);
}

void InputSystem::WritePrimaryTouch() {
    // New touches are appended, so the first live one is the finger held longest. When it lifts,
    // the next takes over and press stays at 1. Position is written before press, so a press
    // callback reads the right place; with no finger left the last position remains.
    for (const TouchState& t : touchscreen_->touches_) {
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        WriteControl(touchscreen_->position(), t.position);
        WriteControl(touchscreen_->press(), 1.0f);
        return;
    }
    WriteControl(touchscreen_->press(), 0.0f);
}

void InputSystem::ApplyTouch(const InputEvent& e) {
    auto& touches = touchscreen_->touches_;
    const double t = now();
    auto live = std::find_if(touches.begin(), touches.end(), [&](const TouchState& s) {
        return s.fingerId == e.id && s.phase != TouchPhase::Ended &&
               s.phase != TouchPhase::Canceled;
    });
    if (e.type == InputEvent::Type::TouchDown && live == touches.end()) {
        // An entry from a touch that ended earlier in this update may carry the same finger id. It
        // is dropped, so an id appears once in the list.
        std::erase_if(touches, [&](const TouchState& s) { return s.fingerId == e.id; });
        TouchState s;
        s.fingerId = e.id;
        s.position = s.startPosition = e.position;
        s.phase = TouchPhase::Began;
        s.beganThisFrame = true;
        s.startTime = s.lastChangeTime = t;
        Touchscreen& ts = *touchscreen_;
        // A negative lastTapTime_ means no tap yet. A finger that lifted with count 1 and comes
        // down again soon and close enough starts at 2; otherwise the count returns to 1.
        const bool multiTap =
            ts.lastTapTime_ >= 0.0 && t - ts.lastTapTime_ <= Touchscreen::kMultiTapTime &&
            Distance(e.position, ts.lastTapPosition_) <= Touchscreen::kMultiTapRadius;
        s.tapCount = multiTap ? ts.lastTapCount_ + 1 : 1;
        touches.push_back(s);
        WritePrimaryTouch();
        return;
    }
    if (live == touches.end()) {
        LogOnce(
            false, "finger:" + std::to_string(e.id),
            "A touch event for finger " + std::to_string(e.id) + " that is not down was ignored.");
        return;
    }
    // Settled before the phase changes below, because a lifted finger would no longer be found as
    // the first live one.
    const bool primary = std::find_if(touches.begin(), touches.end(), [](const TouchState& s) {
                             return s.phase != TouchPhase::Ended && s.phase != TouchPhase::Canceled;
                         }) == live;
    const Vector2 move = e.position - live->position;
    // Adds up over the update: x going from 10 to 14 to 20 in two events leaves 10, not 6.
    // BeginUpdate sets it back to zero.
    live->deltaPosition += move;
    live->position = e.position;
    live->deltaTime = float(t - live->lastChangeTime);
    live->lastChangeTime = t;
    switch (e.type) {
        case InputEvent::Type::TouchDown:
        case InputEvent::Type::TouchMove:
            // A finger that came down in this update keeps Began even if it also moved, so its
            // start is not missed. A second TouchDown for a finger already down is handled as a
            // move.
            if (live->phase != TouchPhase::Began) live->phase = TouchPhase::Moved;
            break;
        case InputEvent::Type::TouchUp: {
            live->phase = TouchPhase::Ended;
            Touchscreen& ts = *touchscreen_;
            // Remembered for the multi-tap test at the next touch. A cancelled touch leaves this
            // memory as it was.
            ts.lastTapTime_ = t;
            ts.lastTapPosition_ = live->position;
            ts.lastTapCount_ = live->tapCount;
            break;
        }
        default:
            live->phase = TouchPhase::Canceled;
            break;
    }
    // The touchscreen's own delta follows the primary finger; other fingers show their movement in
    // their TouchState alone.
    if (primary && move != Vector2(0.0f))
        WriteControl(touchscreen_->delta(), touchscreen_->delta().ReadVector2() + move);
    WritePrimaryTouch();
}

// Touch-only mode: the keyboard and the mouse reach no device of the game; the mouse's left
// button and its drags play one finger, so a desktop mouse plays what a phone plays. True when
// the event was taken here.
bool InputSystem::ApplyTouchOnly(const InputEvent& e) {
    using T = InputEvent::Type;
    const TouchState* finger = touchscreen_->Find(Touchscreen::kMouseFingerId);
    const bool fingerDown =
        finger && finger->phase != TouchPhase::Ended && finger->phase != TouchPhase::Canceled;
    InputEvent touch;
    touch.id = Touchscreen::kMouseFingerId;
    touch.position = e.position;
    touch.timestamp = e.timestamp;
    // There are three ways out: break drops the event and counts it, returning true means it was
    // played as a touch, and returning false passes it on to ProcessEvent.
    switch (e.type) {
        case T::KeyDown:
        case T::KeyUp:
        case T::TextInput:
        case T::MouseWheel:
            break;
        case T::MouseMove:
            // Movement with no button held has no finger to move, so it is dropped.
            if (!fingerDown) break;
            touch.type = T::TouchMove;
            ApplyTouch(touch);
            return true;
        case T::MouseButtonDown:
        case T::MouseButtonUp: {
            const bool down = e.type == T::MouseButtonDown;
            // Besides other buttons this drops a press while the finger is down and a release
            // while it is up.
            if (e.control != "leftButton" || down == fingerDown) break;
            // A button event without a place (some hosts) presses where the finger last was.
            if (e.position == Vector2(0.0f) && finger) touch.position = finger->position;
            touch.type = down ? T::TouchDown : T::TouchUp;
            ApplyTouch(touch);
            return true;
        }
        case T::FocusLost:
            // A release while the window is away never comes: the finger is lifted now.
            if (fingerDown) {
                touch.type = T::TouchCancel;
                touch.position = finger->position;
                ApplyTouch(touch);
            }
            // False even after lifting the finger, so that ProcessEvent still releases held keys
            // and buttons.
            return false;
        default:
            return false;
    }
    ++droppedDeviceEvents_;
    return true;
}

void InputSystem::ProcessEvent(const InputEvent& e) {
    using T = InputEvent::Type;
    if (Application::touchOnly() && ApplyTouchOnly(e)) return;
    switch (e.type) {
        case T::KeyDown:
        case T::KeyUp: {
            // The lookup is by name, and an unknown name gives null, which is logged once and
            // ignored.
            InputControl* key = keyboard_->key(e.control);
            if (!key) {
                LogOnce(false, "key:" + e.control,
                        "Unknown key '" + e.control + "' in a key event; ignored.");
                return;
            }
            WriteControl(*key, e.type == T::KeyDown ? 1.0f : 0.0f);
            return;
        }
        case T::MouseMove:
            // The position replaces the old one while deltas add up: (3, 0) and (2, 1) in one
            // update give (5, 1).
            WriteControl(mouse_->position(), e.position);
            if (e.delta != Vector2(0.0f))
                WriteControl(mouse_->delta(), mouse_->delta().ReadVector2() + e.delta);
            return;
        case T::MouseButtonDown:
        case T::MouseButtonUp: {
            InputControl* button = mouse_->button(e.control);
            // The name comes from the event and may match a control that is no plain button, so
            // the kind is checked before 1 or 0 is written.
            if (!button || button->kind() != InputControlKind::Button || !button->isLeaf()) {
                LogOnce(false, "mouse:" + e.control,
                        "Unknown mouse button '" + e.control + "'; ignored.");
                return;
            }
            // Written before the button, so a press callback finds the pointer in place. A zero
            // position is taken as "not given" and keeps the old one.
            if (e.position != Vector2(0.0f)) WriteControl(mouse_->position(), e.position);
            WriteControl(*button, e.type == T::MouseButtonDown ? 1.0f : 0.0f);
            return;
        }
        case T::MouseWheel:
            WriteControl(mouse_->scroll(), mouse_->scroll().ReadVector2() + e.delta);
            return;
        case T::TouchDown:
        case T::TouchMove:
        case T::TouchUp:
        case T::TouchCancel:
            ApplyTouch(e);
            return;
        case T::GamepadConnected:
            // Called for its effect: it makes the pad if the id is new.
            GamepadFor(e.id);
            return;
        case T::GamepadDisconnected:
            for (Gamepad* g : gamepads_) {
                if (!g->isVirtual() && g->deviceId() == e.id) {
                    // This alters gamepads_ and destroys the pad, so the loop must be left at
                    // once.
                    RemoveDevice(*g);
                    return;
                }
            }
            return;
        case T::GamepadButtonDown:
        case T::GamepadButtonUp:
        case T::GamepadAxis: {
            Gamepad& pad = GamepadFor(e.id);
            InputControl* c = pad.EventControl(e.control);
            if (!c || !c->isLeaf()) {
                LogOnce(false, "pad:" + e.control,
                        "Unknown gamepad control '" + e.control + "'; ignored.");
                return;
            }
            // Axis values are limited to -1 to 1, so 1.5 is stored as 1. Button events ignore
            // e.value and write 1 or 0.
            float v = e.type == T::GamepadAxis ? Mathf::Clamp(e.value, -1.0f, 1.0f)
                                               : (e.type == T::GamepadButtonDown ? 1.0f : 0.0f);
            WriteControl(*c, v);
            return;
        }
        // Releases go through WriteControl, so actions are told of them. Gamepads, touches,
        // on-screen devices and the mouse position keep their state.
        case T::FocusLost:
            // Keys released while the window was away would otherwise stay held.
            for (InputDevice* d :
                 {static_cast<InputDevice*>(keyboard_), static_cast<InputDevice*>(mouse_)})
                for (const auto& c : d->allControls())
                    if (c->isLeaf() && c->kind() == InputControlKind::Button && c->state() != 0.0f)
                        WriteControl(*c, 0.0f);
            return;
        // Listed by name with no default, so a compiler that checks enum switches can point out a
        // new event type.
        case T::TextInput:
        case T::FocusGained:
            return;
    }
}

}  // namespace engine
