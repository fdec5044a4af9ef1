/*
 * Builds a device's control tree and finds controls in it by path. The Add helpers all go through
 * Add, which owns the control, links it to its parent and indexes its lower-case path. Sticks
 * store axes and derive buttons, d-pads store buttons and derive axes, and both give the derived
 * controls a derive_ function plus the sources_ it reads, which must agree.
 */
#include "platform/input/input_device.h"

#include <algorithm>
#include <cctype>

#include "platform/input/name_and_parameters.h"

namespace engine {

namespace {
std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast is needed because std::tolower is undefined for negative char values other than
    // EOF.
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

InputDevice::InputDevice(std::string name, std::vector<std::string> layouts)
    : name_(std::move(name)), layouts_(std::move(layouts)) {}

InputDevice::~InputDevice() = default;

bool InputDevice::IsLayout(std::string_view layout) const {
    return std::any_of(layouts_.begin(), layouts_.end(),
                       [&](const std::string& l) { return EqualsIgnoreCase(l, layout); });
}

InputControl* InputDevice::GetControl(std::string_view localPath) const {
    auto it = byPath_.find(Lower(localPath));
    return it == byPath_.end() ? nullptr : it->second;
}

InputControl& InputDevice::Add(std::string name, InputControl* parent, InputControlKind kind) {
    // Each control has its own allocation, so the raw pointers in children_, byPath_ and the
    // derive_ functions stay valid when controls_ grows.
    controls_.push_back(std::make_unique<InputControl>(*this, parent, std::move(name), kind));
    InputControl& c = *controls_.back();
    if (parent) parent->children_.push_back(&c);
    // A second control with the same path replaces the first in lookups, though both stay in
    // controls_.
    byPath_[Lower(c.localPath())] = &c;
    return c;
}

InputControl& InputDevice::AddButton(std::string name, InputControl* parent) {
    return Add(std::move(name), parent, InputControlKind::Button);
}

InputControl& InputDevice::AddAxis(std::string name, InputControl* parent) {
    return Add(std::move(name), parent, InputControlKind::Axis);
}

InputControl& InputDevice::AddVector2(std::string name, std::string layout) {
    InputControl& v = Add(std::move(name), nullptr, InputControlKind::Vector2);
    v.set_layout(std::move(layout));
    AddAxis("x", &v);
    AddAxis("y", &v);
    return v;
}

InputControl& InputDevice::AddStick(std::string name) {
    InputControl& stick = AddVector2(std::move(name), "Stick");
    InputControl* x = stick.child("x");
    InputControl* y = stick.child("y");
    auto half = [&](const char* n, InputControl* axis, float sign) {
        InputControl& b = AddButton(n, &stick);
        // Splits one signed axis into two buttons that never read below 0: with y at -0.7, "down"
        // reads 0.7 and "up" reads 0. It reads state() directly, so the axis must be a leaf.
        b.derive_ = [axis, sign] { return std::max(0.0f, axis->state() * sign); };
        b.sources_ = {axis};
    };
    half("up", y, 1.0f);
    half("down", y, -1.0f);
    half("left", x, -1.0f);
    half("right", x, 1.0f);
    return stick;
}

InputControl& InputDevice::AddDpad(std::string name) {
    InputControl& pad = Add(std::move(name), nullptr, InputControlKind::Vector2);
    pad.set_layout("Dpad");
    InputControl* up = &AddButton("up", &pad);
    InputControl* down = &AddButton("down", &pad);
    InputControl* left = &AddButton("left", &pad);
    InputControl* right = &AddButton("right", &pad);
    InputControl& x = AddAxis("x", &pad);
    // Opposite buttons cancel out: right 1 and left 1 give 0, left alone gives -1.
    x.derive_ = [left, right] { return right->state() - left->state(); };
    x.sources_ = {left, right};
    InputControl& y = AddAxis("y", &pad);
    y.derive_ = [up, down] { return up->state() - down->state(); };
    y.sources_ = {up, down};
    return pad;
}

InputControl& InputDevice::AddDerivedButton(std::string name, std::vector<InputControl*> sources) {
    InputControl& b = AddButton(std::move(name));
    // The lambda takes its own copy of the list, so moving sources into sources_ below does not
    // empty it. With no sources the button reads 0.
    b.derive_ = [sources] {
        float v = 0.0f;
        for (InputControl* s : sources) v = std::max(v, s->ReadFloat());
        return v;
    };
    b.sources_ = std::move(sources);
    return b;
}

void InputDevice::AddAlias(std::string localPath, InputControl& control) {
    // Only the lookup gains an entry; the control's own path() stays as it was.
    byPath_[Lower(localPath)] = &control;
}

}  // namespace engine
