/*
 * Moves the camera's local position a step per frame towards a height taken from the character
 * controller.
 */
#include "character/camera_height.h"

#include <algorithm>

#include "kit/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/character_controller.h"

namespace Velmora::Brackfield {

void CameraHeight::Update() {
    if (!characterController) {
        Log::ReferenceError(*this, gameObject());
        return;
    }
    const float target = 0.9f * characterController->height();
    // The clamp prevents overshooting on long frames: at speed 12, 1/60 s gives 0.2, while 0.1 s
    // gives 1.2, cut to 1, which lands exactly on the target.
    const float t = std::clamp(engine::Time::deltaTime() * interpolationSpeed, 0.0f, 1.0f);
    height += (target - height) * t;
    transform().set_localPosition(engine::Vector3(0.0f, height, 0.0f));
}

}  // namespace Velmora::Brackfield
