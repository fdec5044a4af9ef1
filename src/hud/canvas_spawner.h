#pragma once
// Makes the whole display from its template when the scene starts.
#include "platform/core/component.h"
#include "platform/core/prefab.h"

namespace Velmora::Brackfield::Interface {

class CanvasSpawner : public engine::Component {
public:
    void Awake() override;

    engine::Prefab canvasTemplate;
};

}  // namespace Velmora::Brackfield::Interface
