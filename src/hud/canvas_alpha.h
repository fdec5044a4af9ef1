#pragma once
// Fades the whole display while the cursor is unlocked (the player is in a menu).
#include "hud/element.h"

namespace engine {
class CanvasGroup;
}

namespace Velmora::Brackfield::Interface {

class CanvasAlpha : public Element {
public:
    void Tick() override;

    engine::Ref<engine::CanvasGroup> canvasGroup;
    float interpolationSpeed = 12.0f;
    float cursorUnlockedAlpha = 0.6f;
};

}  // namespace Velmora::Brackfield::Interface
