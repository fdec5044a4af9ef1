/*
 * Sets up the service locator, which has to come first, then registers the game mode service and
 * the audio service in it.
 */
#include "kit/bootstraper.h"

#include <memory>

#include "kit/audio_manager_service.h"
#include "kit/game_mode_service.h"
#include "kit/service_locator.h"
#include "platform/core/world.h"

namespace Velmora::Brackfield {

void Bootstraper::Initialize() {
    ServiceLocator::Initialize();
    ServiceLocator& locator = ServiceLocator::Current();
    locator.Register<IGameModeService>(std::make_shared<GameModeService>());

    engine::GameObject& soundManager = engine::CreateGameObject(AudioManagerService::kObjectName);
    auto& audio = soundManager.AddComponent<AudioManagerService>();
    // The locator is handed the component by reference rather than by shared pointer, so its
    // object has to outlive scene loads.
    engine::DontDestroyOnLoad(soundManager);
    locator.Register<IAudioManagerService>(audio);
}

}  // namespace Velmora::Brackfield
