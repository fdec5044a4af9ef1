/*
 * Turns look input into yaw for the player's body and pitch for this camera. Start records both
 * rotations as targets; LateUpdate scales the input, adds it to the targets and then either eases
 * towards them or turns the transforms directly. Each camera rotation passes through Clamp before
 * it is applied.
 */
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
    // A free cursor gives zero input but does not end the method, so smoothing can still finish
    // its motion.
    engine::Vector2 input =
        playerCharacter->IsCursorLocked() ? playerCharacter->GetInputLook() : engine::Vector2(0.0f);
    const GameSettings& settings = GameSettings::current();
    input *= sensitivity * settings.mouseSensitivity;
    if (settings.invertY) input.y = -input.y;
    const Quaternion yaw = engine::AngleAxis(input.x, Vector3(0.0f, 1.0f, 0.0f));
    const Quaternion pitch = engine::AngleAxis(-input.y, Vector3(1.0f, 0.0f, 0.0f));
    // The target itself is clamped: otherwise input past the limit would pile up and have to be
    // undone before the view came back.
    rotationCamera = Clamp(rotationCamera * pitch);
    rotationCharacter = rotationCharacter * yaw;

    engine::Transform& body = playerCharacter->transform();
    Quaternion local;
    if (smooth) {
        // At speed 25 and 1/60 s, t is about 0.42, so some 42 percent of the remaining angle is
        // covered in that frame.
        const float t = engine::Time::deltaTime() * interpolationSpeed;
        local = Clamp(engine::Slerp(transform().localRotation(), rotationCamera, t));
        body.set_rotation(engine::Slerp(body.rotation(), rotationCharacter, t));
    } else {
        local = Clamp(transform().localRotation() * pitch);
        body.set_rotation(body.rotation() * yaw);
    }
    transform().set_localRotation(local);
}

Quaternion CameraLook::Clamp(Quaternion q) const {
    // Glm stores w first; the pitch lives in x once the rotation is scaled to w = 1.
    q.x /= q.w;
    q.y /= q.w;
    q.z /= q.w;
    q.w = 1.0f;
    // For a turn about x alone, x / w is the tangent of half the pitch. An x of 0.7 means about 70
    // degrees; a limit of 60 cuts it, and the tangent of 30 degrees writes back about 0.577.
    float pitch = 2.0f * std::atan(q.x) * engine::Mathf::Rad2Deg;
    pitch = std::clamp(pitch, yClamp.x, yClamp.y);
    q.x = std::tan(0.5f * pitch * engine::Mathf::Deg2Rad);
    // Scaled to w = 1 it is no unit quaternion; transforms take rotations of unit length.
    return engine::Normalize(q);
}

}  // namespace Velmora::Brackfield
