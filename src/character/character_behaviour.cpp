/*
 * Ties the game-mode service to this class, then fetches the player back through it.
 */
#include "character/character_behaviour.h"

#include "kit/game_mode_service.h"
#include "kit/log.h"
#include "kit/service_locator.h"

namespace Velmora::Brackfield {

void CharacterBehaviour::BindGameModeService() {
    GameModeService::BindCharacterType<CharacterBehaviour>();
}

CharacterBehaviour* CharacterBehaviour::FromGameModeService() {
    CharacterBehaviour* character =
        ServiceLocator::Current().Get<IGameModeService>().GetPlayerCharacter();
    // The null is still returned after the log, so callers must test the result.
    if (!character) Log::kill("No player character in the scene.");
    return character;
}

}  // namespace Velmora::Brackfield
