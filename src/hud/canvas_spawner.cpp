#include "hud/canvas_spawner.h"

namespace Velmora::Brackfield::Interface {

void CanvasSpawner::Awake() {
    engine::Instantiate(canvasTemplate);
}

}  // namespace Velmora::Brackfield::Interface
