/*
 * Keeps a group of actions beside one flat, ordered list of the bindings that drive them. Bindings
 * refer to their action by name or id text, and a composite's parts belong to it only by following
 * it in the list, so list order carries meaning. Rebinding a key finds the index of a matching
 * keyboard binding and replaces its path in place. The binding mask and device filter come from
 * the map first, otherwise from its asset.
 */
#include "platform/input/input_action_map.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "platform/core/log.h"
#include "platform/input/control_path.h"
#include "platform/input/input_action_asset.h"
#include "platform/input/name_and_parameters.h"

namespace engine {

InputActionMap::InputActionMap(std::string name) : name_(std::move(name)) {}

InputActionMap::~InputActionMap() {
    // Actions go first: disabling them may still read the map's bindings.
    for (auto& a : actions_) a->Disable();
    // Members are destroyed in reverse order of declaration, so bindings_ would go before
    // actions_; clearing here destroys the actions while the bindings still exist.
    actions_.clear();
}

InputAction& InputActionMap::AddAction(std::string name, InputActionType type, std::string binding,
                                       std::string interactions, std::string processors,
                                       std::string expectedControlType) {
    // A duplicate is still added after the log, and a lookup by name keeps returning the earlier
    // action.
    if (FindAction(name))
        Debug::LogError(
            fmt::format("Input action map '{}' already has an action '{}'.", name_, name));
    auto action =
        std::make_unique<InputAction>(std::move(name), type, std::string(), std::move(interactions),
                                      std::move(processors), std::move(expectedControlType));
    action->map_ = this;
    InputAction& ref = *action;
    actions_.push_back(std::move(action));
    if (!binding.empty()) ref.AddBinding(std::move(binding));
    return ref;
}

InputAction* InputActionMap::FindAction(std::string_view nameOrId, bool throwIfNotFound) const {
    std::string_view id = nameOrId;
    // Braces are stripped for the id comparison only; names are compared with the text as given.
    // An action with an empty id can't be found by id.
    if (id.size() > 2 && id.front() == '{' && id.back() == '}') id = id.substr(1, id.size() - 2);
    for (const auto& a : actions_)
        if (EqualsIgnoreCase(a->name(), nameOrId) || (!a->id().empty() && a->id() == id))
            return a.get();
    if (throwIfNotFound)
        throw std::invalid_argument(
            fmt::format("Cannot find action '{}' in action map '{}'", nameOrId, name_));
    return nullptr;
}

// The returned reference holds only until the next binding is added, since growth of the vector
// may move its elements.
InputBinding& InputActionMap::AddBindingUnchecked(InputBinding binding) {
    bindings_.push_back(std::move(binding));
    return bindings_.back();
}

InputBinding& InputActionMap::AddBinding(InputBinding binding) {
    std::vector<std::string> errors;
    // A part needs a composite or another part directly before it, so this must be read before the
    // new binding is appended.
    const bool afterComposite =
        !bindings_.empty() && (bindings_.back().isComposite || bindings_.back().isPartOfComposite);
    ValidateBinding(binding, afterComposite, errors);
    // Parts are exempt because they reach their action through the composite above them. Errors
    // found here are logged, and the binding is added anyway.
    if (!binding.isPartOfComposite && !FindAction(binding.action))
        errors.push_back(
            fmt::format("binding '{}' names an unknown action '{}'", binding.path, binding.action));
    for (auto& e : errors) Debug::LogError(fmt::format("Input action map '{}': {}", name_, e));
    return AddBindingUnchecked(std::move(binding));
}

namespace {

constexpr std::string_view kKeyboardPrefix = "<Keyboard>/";

bool IsKeyboardPath(std::string_view path) {
    // The size test comes first because std::equal reads the full prefix length from `path`; it
    // also rejects a bare "<Keyboard>/" with no key.
    return path.size() > kKeyboardPrefix.size() &&
           std::equal(kKeyboardPrefix.begin(), kKeyboardPrefix.end(), path.begin(),
                      [](char a, char b) { return std::tolower(a) == std::tolower(b); });
}

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

bool NamesAction(const InputBinding& binding, const InputAction& action) {
    return SameName(binding.action, action.name()) || binding.action == action.id() ||
           binding.action == "{" + action.id() + "}";
}

}  // namespace

// For "Movement/up" the slash is at 8, giving action "Movement" and part "up"; without a slash the
// part is empty and only plain bindings qualify. The first match wins, so a second keyboard
// binding of the same target is not reached.
int InputActionMap::KeyboardBindingIndex(std::string_view target) const {
    const size_t slash = target.find('/');
    const InputAction* action = FindAction(target.substr(0, slash));
    if (!action) return -1;
    const std::string_view part =
        slash == std::string_view::npos ? std::string_view{} : target.substr(slash + 1);
    bool inTargetComposite = false;
    for (size_t i = 0; i < bindings_.size(); ++i) {
        const InputBinding& b = bindings_[i];
        // Parts leave the flag as their composite set it; the next plain binding or composite
        // recomputes it, which ends the previous composite's run.
        if (!b.isPartOfComposite) inTargetComposite = b.isComposite && NamesAction(b, *action);
        const bool candidate =
            part.empty() ? !b.isComposite && !b.isPartOfComposite && NamesAction(b, *action)
                         : b.isPartOfComposite && inTargetComposite && SameName(b.name, part);
        if (candidate && IsKeyboardPath(b.path)) return int(i);
    }
    return -1;
}

const InputBinding* InputActionMap::FindKeyboardBinding(std::string_view target) const {
    const int index = KeyboardBindingIndex(target);
    return index < 0 ? nullptr : &bindings_[size_t(index)];
}

bool InputActionMap::OverrideKeyboardBinding(std::string_view target, std::string_view path,
                                             std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    std::string why;
    if (!IsKeyboardPath(path)) return fail(fmt::format("'{}' is no keyboard key", path));
    if (!ValidateControlPath(path, &why)) return fail(why);
    const std::string_view actionName = target.substr(0, target.find('/'));
    if (!FindAction(actionName))
        return fail(fmt::format("map '{}' has no action '{}'", name_, actionName));
    const int index = KeyboardBindingIndex(target);
    if (index < 0)
        return fail(fmt::format("map '{}' has no keyboard binding for '{}'", name_, target));
    // The path changes only after the checks above have passed, so a failure leaves the bindings
    // as they were. An enabled action works on controls already resolved from the old path, hence
    // the restart around the change.
    const bool wasEnabled = enabled();
    if (wasEnabled) Disable();
    bindings_[size_t(index)].path = std::string(path);
    if (wasEnabled) Enable();
    return true;
}

void InputActionMap::Enable() {
    for (auto& a : actions_) a->Enable();
}

void InputActionMap::Disable() {
    for (auto& a : actions_) a->Disable();
}

bool InputActionMap::enabled() const {
    for (const auto& a : actions_)
        if (a->enabled()) return true;
    return false;
}

std::optional<std::string> InputActionMap::EffectiveBindingMask() const {
    if (bindingMask) return bindingMask;
    if (asset_) return asset_->bindingMask;
    return std::nullopt;
}

// Returns a reference into the map or its asset, so it lives no longer than its owner. A list that
// is set but empty still overrides the asset's.
const std::optional<std::vector<InputDevice*>>& InputActionMap::EffectiveDevices() const {
    if (devices || !asset_) return devices;
    return asset_->devices;
}

}  // namespace engine
