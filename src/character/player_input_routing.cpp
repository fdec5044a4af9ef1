/*
 * Connects named input actions to member functions of the components on the player.
 * RoutePlayerInput is the table, and Route does the work for one row: it finds the component, then
 * registers a callback that forwards the context to it. Actions whose component is not found are
 * skipped without notice.
 */
#include "character/player_input_routing.h"

#include "character/character.h"
#include "character/crouching_input.h"
#include "character/interactor.h"
#include "character/laser_toggle_input.h"
#include "character/leaning_input.h"
#include "character/lower_weapon.h"
#include "kit/time_handler.h"
#include "platform/core/game_object.h"
#include "platform/input/player_input.h"

namespace Velmora::Brackfield {

namespace {

using Context = engine::InputAction::CallbackContext;

// T is deduced from the handler's type, so a row names only the method and the component to search
// for follows from it. The handler must be a non-const method taking the context by const
// reference.
template <class T>
void Route(engine::PlayerInput& input, engine::GameObject& player, const char* action,
           void (T::*handler)(const Context&)) {
    T* component = player.GetComponentInChildren<T>(true);
    if (!component) return;
    engine::Ref<T> ref(component);
    // Captures the reference rather than the raw pointer and resolves it on every call, since the
    // component can be destroyed while the input still holds this callback.
    input.AddHandler(action, [ref, handler](const Context& context) {
        if (T* target = ref.get()) (target->*handler)(context);
    });
}

}  // namespace

void RoutePlayerInput(engine::PlayerInput& input, engine::GameObject& player) {
    Route(input, player, "Look", &Character::OnLook);
    Route(input, player, "Movement", &Character::OnMove);
    Route(input, player, "Fire", &Character::OnTryFire);
    Route(input, player, "Aim", &Character::OnTryAiming);
    Route(input, player, "Reload", &Character::OnTryPlayReload);
    Route(input, player, "Holster", &Character::OnTryHolster);
    Route(input, player, "Lower Weapon", &LowerWeapon::Lower);
    Route(input, player, "Jump", &Character::OnTryJump);
    Route(input, player, "Grenade", &Character::OnTryThrowGrenade);
    Route(input, player, "Melee", &Character::OnTryMelee);
    Route(input, player, "Run", &Character::OnTryRun);
    Route(input, player, "Inspect", &Character::OnTryInspect);
    Route(input, player, "Lock Cursor", &Character::OnLockCursor);
    Route(input, player, "Inventory Next", &Character::OnTryInventoryNext);
    // The wheel shares its handler with the button action above, so that handler has to cope with
    // both kinds of input.
    Route(input, player, "Inventory Next Wheel", &Character::OnTryInventoryNext);
    Route(input, player, "Time Speed Up", &TimeHandler::OnIncrease);
    Route(input, player, "Time Speed Down", &TimeHandler::OnDecrease);
    Route(input, player, "Time Speed Toggle", &TimeHandler::OnToggle);
    Route(input, player, "Tutorial", &Character::OnUpdateTutorial);
    Route(input, player, "Crouch", &CrouchingInput::Crouch);
    Route(input, player, "Leaning", &LeaningInput::Lean);
    Route(input, player, "Toggle Laser", &LaserToggleInput::Input);
    Route(input, player, "Interact", &Interactor::TryInteract);
}

}  // namespace Velmora::Brackfield
