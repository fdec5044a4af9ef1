#pragma once
// Makes the whole display from its template when the scene starts. The display belongs to the
// object carrying the spawner: it is hidden while that object is inactive (the player driving a
// car, dead, or the other mode's body) and shown again with it.
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/prefab.h"
#include "platform/core/ref.h"

namespace Velmora::Brackfield::Interface {

class CanvasSpawner : public engine::Component {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    engine::Prefab canvasTemplate;
    // The display made from the template.
    engine::GameObject* canvas() const { return canvas_.get(); }

private:
    engine::Ref<engine::GameObject> canvas_;
};

}  // namespace Velmora::Brackfield::Interface
