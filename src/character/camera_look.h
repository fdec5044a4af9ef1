#pragma once
// Mouse or touch look: yaws the whole player and pitches the camera, clamped.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"

namespace Velmora::Brackfield {

class CharacterBehaviour;

class CameraLook : public engine::Component {
public:
    // Degrees per unit of look input: x = yaw, y = pitch.
    engine::Vector2 sensitivity{1.0f, 1.0f};
    // Pitch limits in degrees.
    engine::Vector2 yClamp{-60.0f, 60.0f};
    bool smooth = false;
    float interpolationSpeed = 25.0f;

    engine::Ref<CharacterBehaviour> playerCharacter;
    engine::Quaternion rotationCharacter;
    engine::Quaternion rotationCamera;

    void Start() override;
    // After the frame's movement, so the view follows it.
    void LateUpdate() override;

    // The rotation with its pitch about x limited to yClamp; the other components stay.
    engine::Quaternion Clamp(engine::Quaternion rotation) const;
    // The rotation pitched by `degrees` about its x, stopping at the limits however large the
    // turn.
    engine::Quaternion Pitched(const engine::Quaternion& rotation, float degrees) const;
    // The pitch about x of a rotation, in degrees within (-180, 180).
    static float PitchOf(const engine::Quaternion& rotation);
};

}  // namespace Velmora::Brackfield
