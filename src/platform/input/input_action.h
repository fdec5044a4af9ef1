#pragma once
// An input action: a named intent ("Jump", "Movement") fed by bindings to controls. Enabled
// actions follow their controls through interactions and report the phases started, performed
// and canceled to their listeners with a callback context.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/input/callback_list.h"
#include "platform/input/input_binding.h"
#include "platform/input/input_interaction.h"
#include "platform/input/input_value.h"

namespace engine {

class InputActionMap;
class InputControl;
class InputSystem;
struct InputActionState;

enum class InputActionType { Value, Button, PassThrough };
const char* ToString(InputActionType type);

class InputAction {
public:
    class CallbackContext {
    public:
        InputActionPhase phase() const { return phase_; }
        bool started() const { return phase_ == InputActionPhase::Started; }
        bool performed() const { return phase_ == InputActionPhase::Performed; }
        bool canceled() const { return phase_ == InputActionPhase::Canceled; }
        InputAction& action() const { return *action_; }
        // The control that drove this phase (null when none is bound any more).
        InputControl* control() const { return control_; }
        // The interaction that drove this phase; null for an action's default behaviour.
        const InputInteraction* interaction() const { return interaction_; }
        template <class I>
        bool InteractionIs() const {
            return dynamic_cast<const I*>(interaction_) != nullptr;
        }
        // Seconds (unscaled): now, when the interaction started, and the time between.
        double time() const { return time_; }
        double startTime() const { return startTime_; }
        double duration() const { return time_ - startTime_; }

        // float or Vector2; the other kind converts (with a logged error).
        template <class T>
        T ReadValue() const;
        bool ReadValueAsButton() const;
        // typeid(float) or typeid(Vector2).
        std::type_index valueType() const { return value_.type(); }
        size_t valueSizeInBytes() const {
            return value_.isVector ? sizeof(Vector2) : sizeof(float);
        }
        const InputValue& value() const { return value_; }

    private:
        friend class InputAction;
        friend struct InputActionState;
        InputAction* action_ = nullptr;
        InputActionPhase phase_ = InputActionPhase::Waiting;
        InputControl* control_ = nullptr;
        const InputInteraction* interaction_ = nullptr;
        InputValue value_;
        double time_ = 0.0, startTime_ = 0.0;
    };

    using Callback = std::function<void(const CallbackContext&)>;
    using Event = CallbackList<const CallbackContext&>;

    // A stand-alone action keeps its own bindings; one made by a map uses the map's.
    explicit InputAction(std::string name, InputActionType type = InputActionType::Value,
                         std::string binding = {}, std::string interactions = {},
                         std::string processors = {}, std::string expectedControlType = {});
    ~InputAction();
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& name() const { return name_; }
    const std::string& id() const { return id_; }
    void set_id(std::string id) { id_ = std::move(id); }
    InputActionType type() const { return type_; }
    const std::string& expectedControlType() const { return expectedControlType_; }
    const std::string& interactions() const { return interactions_; }
    const std::string& processors() const { return processors_; }
    bool initialStateCheck() const { return initialStateCheck_; }
    void set_initialStateCheck(bool check) { initialStateCheck_ = check; }
    InputActionMap* actionMap() const { return map_; }

    // The bindings that feed this action, in order (composite parts follow their composite).
    std::vector<const InputBinding*> bindings() const;
    // Adds a binding; its path, interactions and processors are checked and errors logged.
    InputBinding& AddBinding(std::string path, std::string interactions = {},
                             std::string processors = {}, std::string groups = {});
    // Adds a composite ("2DVector", "Dpad", "1DAxis") followed by its parts.
    void AddCompositeBinding(std::string composite,
                             const std::vector<std::pair<std::string, std::string>>& parts,
                             std::string interactions = {}, std::string processors = {});

    bool enabled() const { return enabled_; }
    // Enabling needs a current world, whose input system then drives the action.
    void Enable();
    // An action in progress reports canceled first.
    void Disable();

    InputActionPhase phase() const;
    bool inProgress() const {
        return phase() == InputActionPhase::Started || phase() == InputActionPhase::Performed;
    }

    Event started;
    Event performed;
    Event canceled;

    // The current value: of the interaction driving the action, else of its most actuated
    // binding (zero while disabled).
    template <class T>
    T ReadValue() const;
    InputValue ReadValueRaw() const;
    // Button-like reading: the value is at or above the press point.
    bool IsPressed() const;
    bool WasPressedThisFrame() const;
    bool WasReleasedThisFrame() const;
    bool WasPerformedThisFrame() const;
    bool triggered() const { return WasPerformedThisFrame(); }
    InputControl* activeControl() const;
    // Every control the bindings resolve to, while enabled.
    std::vector<InputControl*> controls() const;

private:
    friend class InputActionMap;
    friend class InputSystem;
    friend class InputActionAssetReader;
    friend struct InputActionState;

    std::string name_;
    std::string id_;
    InputActionType type_;
    std::string expectedControlType_;
    std::string interactions_;
    std::string processors_;
    bool initialStateCheck_ = false;
    InputActionMap* map_ = nullptr;
    std::vector<InputBinding> ownBindings_;
    bool enabled_ = false;
    std::unique_ptr<InputActionState> state_;
};

template <>
float InputAction::CallbackContext::ReadValue<float>() const;
template <>
Vector2 InputAction::CallbackContext::ReadValue<Vector2>() const;
template <>
float InputAction::ReadValue<float>() const;
template <>
Vector2 InputAction::ReadValue<Vector2>() const;

// Validates a binding's path, interactions and processors; describes problems in `errors`.
void ValidateBinding(const InputBinding& binding, bool partOfComposite,
                     std::vector<std::string>& errors);

}  // namespace engine
