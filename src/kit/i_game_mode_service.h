#pragma once
#include "kit/i_game_service.h"

namespace engine {
class Component;
}

namespace Velmora::Brackfield {

// The first-person character's base class; it lives with the character, which builds on the kit.
class CharacterBehaviour;

// Answers which component is the player character.
class IGameModeService : public IGameService {
public:
    // The scene's player character, or nullptr while there is none.
    virtual CharacterBehaviour* GetPlayerCharacter() = 0;
    // The same character as a scene component, for kit code below the character that needs its
    // object (a bullet ignores the player's own collider); nullptr while there is none.
    virtual engine::Component* GetPlayerCharacterComponent() = 0;
};

}  // namespace Velmora::Brackfield
