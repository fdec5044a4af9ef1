/*
 * Caches the player character, its handle and its component together. Both getters go through
 * GetPlayerCharacter, which searches again whenever the handle is empty or its object is gone.
 */
#include "kit/game_mode_service.h"

#include "platform/core/log.h"

namespace Velmora::Brackfield {

namespace {
GameModeService::CharacterFinder& Finder() {
    // Shared by every service object and built at first use, so binding may precede any of them.
    static GameModeService::CharacterFinder finder;
    return finder;
}
}  // namespace

void GameModeService::SetCharacterFinder(CharacterFinder finder) {
    Finder() = std::move(finder);
}

CharacterBehaviour* GameModeService::GetPlayerCharacter() {
    // The handle is tested because the raw pointer stays non-null after the character is
    // destroyed.
    if (playerHandle_) return playerCharacter;
    playerCharacter = nullptr;
    playerComponent_ = nullptr;
    if (!Finder()) {
        static bool warned = false;
        if (!warned) {
            warned = true;
            engine::Debug::LogWarning(
                "GameModeService: no character type is bound, so no player character is found.");
        }
        return nullptr;
    }
    Found found = Finder()();
    if (found.handle) {
        playerCharacter = found.character;
        playerHandle_ = found.handle;
        playerComponent_ = found.component;
    }
    return playerCharacter;
}

engine::Component* GameModeService::GetPlayerCharacterComponent() {
    GetPlayerCharacter();
    return playerHandle_ ? playerComponent_ : nullptr;
}

}  // namespace Velmora::Brackfield
