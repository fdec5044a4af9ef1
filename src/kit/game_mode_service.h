#pragma once
// Finds the player character for the kit's components and keeps it until it is destroyed.
#include <functional>

#include "kit/i_game_mode_service.h"
#include "platform/core/ref.h"
#include "platform/core/world.h"

namespace Velmora::Brackfield {

class GameModeService final : public IGameModeService {
public:
    // The first character in the loaded scenes, with a handle that tells when it is gone.
    struct Found {
        CharacterBehaviour* character = nullptr;
        engine::Ref<engine::Object> handle;
        engine::Component* component = nullptr;
    };
    using CharacterFinder = std::function<Found()>;

    // The kit cannot name the character's class (it is built on top of the kit), so whoever can
    // binds it once at start: GameModeService::BindCharacterType<CharacterBehaviour>().
    template <class T>
    static void BindCharacterType() {
        SetCharacterFinder([]() -> Found {
            T* c = engine::FindObjectOfType<T>();
            return {c, engine::Ref<engine::Object>(c), c};
        });
    }
    static void SetCharacterFinder(CharacterFinder finder);

    // The stored character; searched for again while there is none (or it was destroyed).
    CharacterBehaviour* GetPlayerCharacter() override;
    engine::Component* GetPlayerCharacterComponent() override;

private:
    CharacterBehaviour* playerCharacter = nullptr;
    engine::Component* playerComponent_ = nullptr;
    engine::Ref<engine::Object> playerHandle_;
};

}  // namespace Velmora::Brackfield
