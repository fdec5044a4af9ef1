#pragma once
// Keeps the camera at nine tenths of the character controller's height, following it smoothly.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class CharacterController;
}

namespace Velmora::Brackfield {

class CameraHeight : public engine::Component {
public:
    engine::Ref<engine::CharacterController> characterController;
    float interpolationSpeed = 12.0f;
    // Metres above the player's feet.
    float height = 1.8f;

    void Update() override;
};

}  // namespace Velmora::Brackfield
