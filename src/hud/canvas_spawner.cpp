/*
 * Creates one display in Awake and switches it on and off with this component, leaving alone a
 * display already being destroyed.
 */
#include "hud/canvas_spawner.h"

namespace Velmora::Brackfield::Interface {

void CanvasSpawner::Awake() {
    canvas_ = engine::Instantiate(canvasTemplate);
}

void CanvasSpawner::OnEnable() {
    if (engine::GameObject* go = canvas_.get()) go->SetActive(true);
}

void CanvasSpawner::OnDisable() {
    if (engine::GameObject* go = canvas_.get(); go && !go->destroying()) go->SetActive(false);
}

}  // namespace Velmora::Brackfield::Interface
