/*
 * Keeps two separate name tables, one of axis values and one of button states; a name has to be
 * registered before it can be set. Readers return an empty optional for an unknown name, which a
 * caller can tell apart from an axis at 0 or a released button. Presses and releases are stored as
 * update numbers given by the caller, and the down and up queries compare them with the number
 * they are asked about. Setters and readers must therefore use the same update count.
 */
#include "platform/input/virtual_input.h"

#include "platform/core/log.h"

namespace engine {

bool VirtualInput::RegisterAxis(std::string name) {
    if (axes_.contains(name)) {
        Debug::LogError("There is already a virtual axis named " + name + " registered.");
        return false;
    }
    // The move comes last because the duplicate check and the log message still need the name.
    axes_.emplace(std::move(name), 0.0f);
    return true;
}

void VirtualInput::UnregisterAxis(std::string_view name) {
    if (auto it = axes_.find(name); it != axes_.end()) axes_.erase(it);
}

bool VirtualInput::AxisExists(std::string_view name) const {
    return axes_.find(name) != axes_.end();
}

void VirtualInput::SetAxis(std::string_view name, float value) {
    auto it = axes_.find(name);
    if (it == axes_.end()) {
        Debug::LogError("Virtual axis " + std::string(name) +
                        " is not registered; its value is ignored.");
        return;
    }
    it->second = value;
}

std::optional<float> VirtualInput::Axis(std::string_view name) const {
    auto it = axes_.find(name);
    if (it == axes_.end()) return std::nullopt;
    return it->second;
}

bool VirtualInput::RegisterButton(std::string name) {
    if (buttons_.contains(name)) {
        Debug::LogError("There is already a virtual button named " + name + " registered.");
        return false;
    }
    buttons_.emplace(std::move(name), VirtualButton{});
    return true;
}

void VirtualInput::UnregisterButton(std::string_view name) {
    if (auto it = buttons_.find(name); it != buttons_.end()) buttons_.erase(it);
}

bool VirtualInput::ButtonExists(std::string_view name) const {
    return buttons_.find(name) != buttons_.end();
}

void VirtualInput::SetButtonDown(std::string_view name, uint64_t update) {
    auto it = buttons_.find(name);
    if (it == buttons_.end()) {
        Debug::LogError("Virtual button " + std::string(name) +
                        " is not registered; the press is ignored.");
        return;
    }
    // A repeated press while held keeps the first stamp: pressed at update 5 and again at 6,
    // downUpdate stays 5, so ButtonDown is not true a second time.
    if (it->second.pressed) return;
    it->second.pressed = true;
    it->second.downUpdate = update;
}

void VirtualInput::SetButtonUp(std::string_view name, uint64_t update) {
    auto it = buttons_.find(name);
    if (it == buttons_.end()) {
        Debug::LogError("Virtual button " + std::string(name) +
                        " is not registered; the release is ignored.");
        return;
    }
    if (!it->second.pressed) return;
    // downUpdate is left alone, so a press and release both in update 7 make ButtonDown and
    // ButtonUp true for 7 although Button already gives false.
    it->second.pressed = false;
    it->second.upUpdate = update;
}

std::optional<bool> VirtualInput::Button(std::string_view name) const {
    auto it = buttons_.find(name);
    if (it == buttons_.end()) return std::nullopt;
    return it->second.pressed;
}

std::optional<bool> VirtualInput::ButtonDown(std::string_view name, uint64_t update) const {
    auto it = buttons_.find(name);
    if (it == buttons_.end()) return std::nullopt;
    // Stamps start at 0, so update 0 is ruled out; otherwise a button that was never pressed would
    // count as just pressed.
    return it->second.downUpdate == update && update != 0;
}

std::optional<bool> VirtualInput::ButtonUp(std::string_view name, uint64_t update) const {
    auto it = buttons_.find(name);
    if (it == buttons_.end()) return std::nullopt;
    return it->second.upUpdate == update && update != 0;
}

}  // namespace engine
