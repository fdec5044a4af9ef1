/*
 * Forwards the callbacks of an asset's actions to the handlers resolved to that action, then to
 * onActionTriggered. Enabling the component subscribes first and then enables a map; disabling
 * goes in the same order, unsubscribing before the map is turned off. Handlers, subscriptions and
 * the current map hold plain pointers into the asset, so a change of asset must refresh all three.
 */
#include "platform/input/player_input.h"

#include "platform/core/log.h"
#include "platform/input/input_action_asset.h"

namespace engine {

PlayerInput::~PlayerInput() {
    // The asset is shared and may outlive this component, while its callbacks capture `this`; they
    // must be removed first.
    Unsubscribe();
}

void PlayerInput::Awake() {
    onActionTriggered.SetOwner(this, "PlayerInput.onActionTriggered");
}

void PlayerInput::set_actions(std::shared_ptr<InputActionAsset> asset) {
    const bool active = isActiveAndEnabled() && inputIsActive();
    if (active) DeactivateInput();
    // Must come before the old asset is let go, because the subscriptions point at its actions.
    Unsubscribe();
    actions_ = std::move(asset);
    currentMap_ = nullptr;
    for (Handler& h : handlers_) ResolveHandler(h, true);
    if (isActiveAndEnabled()) {
        Subscribe();
        ActivateInput();
    }
}

void PlayerInput::ResolveHandler(Handler& h, bool logMissing) {
    h.action = actions_ ? actions_->FindAction(h.actionName) : nullptr;
    if (!h.action && actions_ && logMissing)
        Debug::LogError("PlayerInput on '" + name() + "': the actions '" + actions_->name() +
                        "' have no action '" + h.actionName + "' for a handler.");
}

CallbackId PlayerInput::AddHandler(std::string actionNameOrId, InputAction::Callback handler) {
    if (!handler) return 0;
    // Ids start at 1, which leaves 0 free to mean that an empty handler was refused.
    Handler h{++nextId_, std::move(actionNameOrId), nullptr, std::move(handler)};
    ResolveHandler(h, true);
    handlers_.push_back(std::move(h));
    return handlers_.back().id;
}

bool PlayerInput::RemoveHandler(CallbackId id) {
    return std::erase_if(handlers_, [&](const Handler& h) { return h.id == id; }) > 0;
}

void PlayerInput::Subscribe() {
    // Existing subscriptions block a second round, which would deliver each callback twice.
    if (!actions_ || !subscriptions_.empty()) return;
    for (InputAction* a : actions_->actions()) {
        auto route = [this](const InputAction::CallbackContext& ctx) { Dispatch(ctx); };
        subscriptions_.push_back(
            {a, a->started.Add(route), a->performed.Add(route), a->canceled.Add(route)});
    }
}

void PlayerInput::Unsubscribe() {
    for (const Subscription& s : subscriptions_) {
        s.action->started.Remove(s.started);
        s.action->performed.Remove(s.performed);
        s.action->canceled.Remove(s.canceled);
    }
    subscriptions_.clear();
}

void PlayerInput::Dispatch(const InputAction::CallbackContext& ctx) {
    // A copy: a handler may add or remove handlers.
    const std::vector<Handler> handlers = handlers_;
    // A handler may also destroy this component.
    const Ref<PlayerInput> self(this);
    // Since this walks the copy, a handler removed during the round still runs in it, and one
    // added waits for the next callback.
    for (const Handler& h : handlers) {
        // An unresolved handler has a null action and so never matches.
        if (h.action != &ctx.action()) continue;
        detail::RunGuarded(this, "PlayerInput handler '" + h.actionName + "'",
                           [&] { h.callback(ctx); });
        if (!self) return;
    }
    onActionTriggered.Invoke(ctx);
}

void PlayerInput::SwitchCurrentActionMap(std::string_view mapNameOrId) {
    if (!actions_) {
        Debug::LogError("PlayerInput on '" + name() + "' has no actions to switch maps in.");
        return;
    }
    InputActionMap* next = actions_->FindActionMap(mapNameOrId);
    if (!next) {
        Debug::LogError("PlayerInput on '" + name() + "': no action map '" +
                        std::string(mapNameOrId) + "' in '" + actions_->name() + "'.");
        return;
    }
    // Reached only once the new map is found, so a wrong name leaves the current map enabled.
    if (currentMap_) currentMap_->Disable();
    currentMap_ = next;
    currentMap_->Enable();
}

void PlayerInput::ActivateInput() {
    if (!actions_) return;
    // DeactivateInput keeps the current map, so a map chosen by SwitchCurrentActionMap survives
    // disabling and enabling; the default applies only while none is set.
    if (!currentMap_) {
        if (!defaultActionMap_.empty()) {
            currentMap_ = actions_->FindActionMap(defaultActionMap_);
            if (!currentMap_)
                Debug::LogError("PlayerInput on '" + name() + "': no default action map '" +
                                defaultActionMap_ + "' in '" + actions_->name() + "'.");
        } else if (!actions_->actionMaps().empty()) {
            currentMap_ = actions_->actionMaps().front().get();
        }
    }
    if (currentMap_) currentMap_->Enable();
}

void PlayerInput::DeactivateInput() {
    if (currentMap_) currentMap_->Disable();
}

bool PlayerInput::inputIsActive() const {
    return currentMap_ && currentMap_->enabled();
}

void PlayerInput::OnEnable() {
    Subscribe();
    ActivateInput();
}

void PlayerInput::OnDisable() {
    // Handlers hear nothing more: the objects they belong to may be going away with this one.
    Unsubscribe();
    DeactivateInput();
}

}  // namespace engine
