#pragma once
// A named set of actions with their bindings, enabled and disabled together.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_action.h"

namespace engine {

class InputActionAsset;
class InputDevice;

class InputActionMap {
public:
    explicit InputActionMap(std::string name = {});
    ~InputActionMap();
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& name() const { return name_; }
    const std::string& id() const { return id_; }
    void set_id(std::string id) { id_ = std::move(id); }
    InputActionAsset* asset() const { return asset_; }

    const std::vector<std::unique_ptr<InputAction>>& actions() const { return actions_; }
    // A new action; `binding` (optional) is its first binding. A duplicate name is logged.
    InputAction& AddAction(std::string name, InputActionType type = InputActionType::Value,
                           std::string binding = {}, std::string interactions = {},
                           std::string processors = {}, std::string expectedControlType = {});
    // By name (case-insensitive) or id ("{id}" too). Null when absent, or std::invalid_argument
    // naming the action and the map when `throwIfNotFound`.
    InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false) const;

    const std::vector<InputBinding>& bindings() const { return bindings_; }
    // Adds a binding as given (its `action` names the action); checks it and logs problems.
    InputBinding& AddBinding(InputBinding binding);

    // Points the keyboard binding of `target` at the key `path` ("<Keyboard>/f"): `target` is an
    // action ("Jump") or a part of an action's composite ("Movement/up"). False, with `error`
    // saying why, when the path is no keyboard control or the map has no keyboard binding for
    // the target; the bindings then stay as they were. An enabled map picks the key up at once.
    bool OverrideKeyboardBinding(std::string_view target, std::string_view path,
                                 std::string* error);
    // The keyboard binding an override of `target` would change; null when there is none.
    const InputBinding* FindKeyboardBinding(std::string_view target) const;

    void Enable();
    void Disable();
    // True while any of its actions is enabled.
    bool enabled() const;

    // Only bindings in this group take part (the map's own mask, else the asset's).
    std::optional<std::string> bindingMask;
    std::optional<std::string> EffectiveBindingMask() const;
    // Only controls of these devices take part (the map's own list, else the asset's).
    std::optional<std::vector<InputDevice*>> devices;
    const std::optional<std::vector<InputDevice*>>& EffectiveDevices() const;

    // Every phase of every action of the map.
    InputAction::Event actionTriggered;

private:
    friend class InputAction;
    friend class InputActionAsset;
    friend class InputActionAssetReader;
    InputBinding& AddBindingUnchecked(InputBinding binding);
    int KeyboardBindingIndex(std::string_view target) const;

    std::string name_;
    std::string id_;
    InputActionAsset* asset_ = nullptr;
    std::vector<std::unique_ptr<InputAction>> actions_;
    std::vector<InputBinding> bindings_;
};

}  // namespace engine
