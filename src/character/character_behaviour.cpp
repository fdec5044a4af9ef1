#include "character/character_behaviour.h"

#include "kit/game_mode_service.h"

namespace Velmora::Brackfield {

void CharacterBehaviour::BindGameModeService() {
    GameModeService::BindCharacterType<CharacterBehaviour>();
}

}  // namespace Velmora::Brackfield
