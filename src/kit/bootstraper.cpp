#include "kit/bootstraper.h"

#include <memory>

#include "kit/game_mode_service.h"
#include "kit/service_locator.h"

namespace Velmora::Brackfield {

void Bootstraper::Initialize() {
    ServiceLocator::Initialize();
    ServiceLocator::Current().Register<IGameModeService>(std::make_shared<GameModeService>());
}

}  // namespace Velmora::Brackfield
