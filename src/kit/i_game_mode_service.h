#pragma once
#include "kit/i_game_service.h"

namespace Velmora::Brackfield {

// The first-person character's base class; it lives with the character, which builds on the kit.
class CharacterBehaviour;

// Answers which component is the player character.
class IGameModeService : public IGameService {
public:
    // The scene's player character, or nullptr while there is none.
    virtual CharacterBehaviour* GetPlayerCharacter() = 0;
};

}  // namespace Velmora::Brackfield
