#pragma once
// An action asset: action maps and control schemes, read from the input package's JSON format
// (".inputactions"):
//   {"name", "maps": [{"name", "id",
//       "actions": [{"name", "type", "id", "expectedControlType", "processors", "interactions",
//                    "initialStateCheck"}],
//       "bindings": [{"name", "id", "path", "interactions", "processors", "groups", "action",
//                     "isComposite", "isPartOfComposite"}]}],
//    "controlSchemes": [{"name", "bindingGroup",
//                        "devices": [{"devicePath", "isOptional", "isOR"}]}]}
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_action_map.h"
#include "platform/input/input_control_scheme.h"

namespace engine {

class InputActionAsset {
public:
    InputActionAsset() = default;
    ~InputActionAsset();
    InputActionAsset(const InputActionAsset&) = delete;
    InputActionAsset& operator=(const InputActionAsset&) = delete;

    // Null when the text is not JSON or not an action asset; the reason is logged and written
    // to `error`. Problems inside a valid asset (an unknown control path, interaction,
    // processor, composite or part, a binding to a missing action) are logged and listed in
    // problems(); those bindings stay inert.
    static std::shared_ptr<InputActionAsset> FromJson(std::string_view json,
                                                      std::string* error = nullptr);

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }

    const std::vector<std::unique_ptr<InputActionMap>>& actionMaps() const { return maps_; }
    InputActionMap& AddActionMap(std::string name);
    // By name (case-insensitive) or id. std::invalid_argument when absent and asked to throw.
    InputActionMap* FindActionMap(std::string_view nameOrId, bool throwIfNotFound = false) const;
    // "Map/Action", or an action name or id in any map.
    InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false) const;
    std::vector<InputAction*> actions() const;
    bool Contains(const InputAction& action) const;

    const std::vector<InputControlScheme>& controlSchemes() const { return schemes_; }
    void AddControlScheme(InputControlScheme scheme) { schemes_.push_back(std::move(scheme)); }
    // Index in controlSchemes(), or -1.
    int FindControlSchemeIndex(std::string_view name) const;

    // Every binding of every map.
    std::vector<const InputBinding*> bindings() const;
    // The first binding whose non-empty fields (path, id, name, groups, action) equal the mask's;
    // its index among its action's bindings, and the action. -1 when none.
    int FindBinding(const InputBinding& mask, InputAction** action) const;

    // Only bindings of this group take part.
    std::optional<std::string> bindingMask;
    // Only controls of these devices take part.
    std::optional<std::vector<InputDevice*>> devices;

    void Enable();
    void Disable();
    bool enabled() const;

    const std::vector<std::string>& problems() const { return problems_; }

private:
    friend class InputActionAssetReader;
    std::string name_;
    std::vector<std::unique_ptr<InputActionMap>> maps_;
    std::vector<InputControlScheme> schemes_;
    std::vector<std::string> problems_;
};

}  // namespace engine
