#include "character/camera_look.h"

#include <algorithm>
#include <cmath>

#include "character/character_behaviour.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "progression/game_settings.h"

namespace Velmora::Brackfield {

using engine::Quaternion;
using engine::Vector3;

void CameraLook::Start() {
    playerCharacter = CharacterBehaviour::FromGameModeService();
    if (playerCharacter) rotationCharacter = playerCharacter->transform().localRotation();
    rotationCamera = transform().localRotation();
}

void CameraLook::LateUpdate() {
    if (!playerCharacter) return;
    engine::Vector2 input =
        playerCharacter->IsCursorLocked() ? playerCharacter->GetInputLook() : engine::Vector2(0.0f);
    const GameSettings& settings = GameSettings::current();
    input *= sensitivity * settings.mouseSensitivity;
    if (settings.invertY) input.y = -input.y;
    const Quaternion yaw = engine::AngleAxis(input.x, Vector3(0.0f, 1.0f, 0.0f));
    rotationCamera = Pitched(rotationCamera, -input.y);
    rotationCharacter = rotationCharacter * yaw;

    engine::Transform& body = playerCharacter->transform();
    Quaternion local;
    if (smooth) {
        const float t = engine::Time::deltaTime() * interpolationSpeed;
        local = Clamp(engine::Slerp(transform().localRotation(), rotationCamera, t));
        body.set_rotation(engine::Slerp(body.rotation(), rotationCharacter, t));
    } else {
        local = Pitched(transform().localRotation(), -input.y);
        body.set_rotation(body.rotation() * yaw);
    }
    transform().set_localRotation(local);
}

float CameraLook::PitchOf(const Quaternion& q) {
    // Glm stores w first; the pitch lives in x once the rotation is scaled to w = 1.
    return 2.0f * std::atan(q.x / q.w) * engine::Mathf::Rad2Deg;
}

Quaternion CameraLook::Pitched(const Quaternion& q, float degrees) const {
    // The turn is limited as an angle before it becomes a rotation: a rotation cannot tell a
    // flick of 250 degrees up from one of 110 degrees down, and would be clamped to the wrong
    // limit.
    const float current = std::clamp(PitchOf(q), yClamp.x, yClamp.y);
    const float turn = std::clamp(degrees, yClamp.x - current, yClamp.y - current);
    return Clamp(q * engine::AngleAxis(turn, Vector3(1.0f, 0.0f, 0.0f)));
}

Quaternion CameraLook::Clamp(Quaternion q) const {
    const float pitch = std::clamp(PitchOf(q), yClamp.x, yClamp.y);
    q.x /= q.w;
    q.y /= q.w;
    q.z /= q.w;
    q.w = 1.0f;
    q.x = std::tan(0.5f * pitch * engine::Mathf::Deg2Rad);
    // Scaled to w = 1 it is no unit quaternion; transforms take rotations of unit length.
    return engine::Normalize(q);
}

}  // namespace Velmora::Brackfield
