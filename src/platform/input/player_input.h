#pragma once
// The player-input router: holds an action asset, enables its default map while the component
// is enabled, and hands every phase of each action to the handlers registered under the
// action's name (and to onActionTriggered).
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/input/input_action.h"

namespace engine {

class InputActionAsset;
class InputActionMap;

class PlayerInput : public Component {
public:
    ~PlayerInput() override;

    std::shared_ptr<InputActionAsset> actions() const { return actions_; }
    // Replaces the asset (re-routing at once while enabled).
    void set_actions(std::shared_ptr<InputActionAsset> asset);
    // The map enabled on activation; the first map when empty.
    const std::string& defaultActionMap() const { return defaultActionMap_; }
    void set_defaultActionMap(std::string map) { defaultActionMap_ = std::move(map); }

    // A handler for every phase of the named action (name or id). An action the asset lacks is
    // logged when the asset is known; the handler then waits for an asset that has it.
    CallbackId AddHandler(std::string actionNameOrId, InputAction::Callback handler);
    bool RemoveHandler(CallbackId id);
    void RemoveAllHandlers() { handlers_.clear(); }
    size_t handlerCount() const { return handlers_.size(); }
    // Every phase of every action.
    InputAction::Event onActionTriggered;

    InputActionMap* currentActionMap() const { return currentMap_; }
    // Disables the current map and enables the named one (logged when missing).
    void SwitchCurrentActionMap(std::string_view mapNameOrId);
    void ActivateInput();
    void DeactivateInput();
    bool inputIsActive() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Handler {
        CallbackId id;
        std::string actionName;
        InputAction* action;
        InputAction::Callback callback;
    };
    struct Subscription {
        InputAction* action;
        CallbackId started, performed, canceled;
    };
    void Subscribe();
    void Unsubscribe();
    void ResolveHandler(Handler& h, bool logMissing);
    void Dispatch(const InputAction::CallbackContext& ctx);

    std::shared_ptr<InputActionAsset> actions_;
    std::string defaultActionMap_;
    InputActionMap* currentMap_ = nullptr;
    std::vector<Handler> handlers_;
    std::vector<Subscription> subscriptions_;
    CallbackId nextId_ = 0;
};

}  // namespace engine
