#pragma once
// The player's input actions: the action asset "IA_Player" (one map, "Player") carried inside the
// program as JSON, and the wrapper that exposes each action by name and routes every phase of
// every action to one callback interface.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_action.h"
#include "platform/input/input_action_asset.h"

namespace Velmora::Brackfield {

// Every action of the map in asset order: the wrapper's getter name, then the action's name.
#define NBA_IA_PLAYER_ACTIONS(X)                  \
    X(Look, "Look")                               \
    X(Movement, "Movement")                       \
    X(Fire, "Fire")                               \
    X(Aim, "Aim")                                 \
    X(Reload, "Reload")                           \
    X(Holster, "Holster")                         \
    X(LowerWeapon, "Lower Weapon")                \
    X(Jump, "Jump")                               \
    X(Grenade, "Grenade")                         \
    X(Melee, "Melee")                             \
    X(Run, "Run")                                 \
    X(Inspect, "Inspect")                         \
    X(LockCursor, "Lock Cursor")                  \
    X(InventoryNext, "Inventory Next")            \
    X(InventoryNextWheel, "Inventory Next Wheel") \
    X(TimeSpeedUp, "Time Speed Up")               \
    X(TimeSpeedDown, "Time Speed Down")           \
    X(TimeSpeedToggle, "Time Speed Toggle")       \
    X(Tutorial, "Tutorial")                       \
    X(Crouch, "Crouch")                           \
    X(Leaning, "Leaning")                         \
    X(ToggleLaser, "Toggle Laser")                \
    X(Interact, "Interact")                       \
    X(Throttle, "Throttle")                       \
    X(Right, "Right")                             \
    X(Light, "Light")                             \
    X(Break, "Break")

class IA_Player {
public:
    using Context = engine::InputAction::CallbackContext;

    // One handler per action, "On" + the getter's name.
    class IPlayerActions {
    public:
        virtual ~IPlayerActions() = default;
#define NBA_IA_HANDLER(getter, name) virtual void On##getter(const Context& context) = 0;
        NBA_IA_PLAYER_ACTIONS(NBA_IA_HANDLER)
#undef NBA_IA_HANDLER
    };

    // A light view of the map "Player".
    class PlayerActions {
    public:
        explicit PlayerActions(IA_Player& wrapper) : wrapper_(&wrapper) {}
#define NBA_IA_GETTER(getter, name)          \
    engine::InputAction& getter() const {    \
        return *wrapper_->m_Player_##getter; \
    }
        NBA_IA_PLAYER_ACTIONS(NBA_IA_GETTER)
#undef NBA_IA_GETTER
        engine::InputActionMap& Get() const {
            return *wrapper_->m_Player;
        }
        void Enable() const {
            Get().Enable();
        }
        void Disable() const {
            Get().Disable();
        }
        bool enabled() const {
            return Get().enabled();
        }
        operator engine::InputActionMap&() const {
            return Get();
        }
        // Unsubscribes the previous interface from every phase of every action, then subscribes
        // `instance` (when not null).
        void SetCallbacks(IPlayerActions* instance) const;

    private:
        IA_Player* wrapper_;
    };

    // The asset inside the program.
    static std::string_view AssetJson();

    // Parses `json` and finds the map "Player" and every action; throws std::invalid_argument when
    // the text is no action asset or the map or an action is missing.
    explicit IA_Player(std::string_view json = AssetJson());
    ~IA_Player();
    IA_Player(const IA_Player&) = delete;
    IA_Player& operator=(const IA_Player&) = delete;

    // Disables and drops the asset; the wrapper is unusable afterwards.
    void Dispose();

    const std::shared_ptr<engine::InputActionAsset>& asset() const {
        return asset_;
    }
    std::optional<std::string>& bindingMask() {
        return asset_->bindingMask;
    }
    std::optional<std::vector<engine::InputDevice*>>& devices() {
        return asset_->devices;
    }
    const std::vector<engine::InputControlScheme>& controlSchemes() const {
        return asset_->controlSchemes();
    }
    bool Contains(const engine::InputAction& action) const {
        return asset_->Contains(action);
    }
    std::vector<engine::InputAction*> actions() const {
        return asset_->actions();
    }
    void Enable() {
        asset_->Enable();
    }
    void Disable() {
        asset_->Disable();
    }
    std::vector<const engine::InputBinding*> bindings() const {
        return asset_->bindings();
    }
    engine::InputAction* FindAction(std::string_view actionNameOrId,
                                    bool throwIfNotFound = false) const {
        return asset_->FindAction(actionNameOrId, throwIfNotFound);
    }
    int FindBinding(const engine::InputBinding& mask, engine::InputAction** action) const {
        return asset_->FindBinding(mask, action);
    }

    PlayerActions Player() {
        return PlayerActions(*this);
    }
    // Looked up by name on first use.
    const engine::InputControlScheme& NewcontrolschemeScheme();

private:
    std::shared_ptr<engine::InputActionAsset> asset_;
    engine::InputActionMap* m_Player = nullptr;
    IPlayerActions* m_PlayerActionsCallbackInterface = nullptr;
#define NBA_IA_MEMBER(getter, name) engine::InputAction* m_Player_##getter = nullptr;
    NBA_IA_PLAYER_ACTIONS(NBA_IA_MEMBER)
#undef NBA_IA_MEMBER
    int m_NewcontrolschemeSchemeIndex = -1;
};

}  // namespace Velmora::Brackfield
