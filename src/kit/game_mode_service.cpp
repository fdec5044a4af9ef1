#include "kit/game_mode_service.h"

#include "platform/core/log.h"

namespace Velmora::Brackfield {

namespace {
GameModeService::CharacterFinder& Finder() {
    static GameModeService::CharacterFinder finder;
    return finder;
}
}  // namespace

void GameModeService::SetCharacterFinder(CharacterFinder finder) {
    Finder() = std::move(finder);
}

CharacterBehaviour* GameModeService::GetPlayerCharacter() {
    if (playerCharacter && playerHandle_) return playerCharacter;
    playerCharacter = nullptr;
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
    if (found.character && found.handle) {
        playerCharacter = found.character;
        playerHandle_ = found.handle;
    }
    return playerCharacter;
}

}  // namespace Velmora::Brackfield
