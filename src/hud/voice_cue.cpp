#include "hud/voice_cue.h"

#include <algorithm>
#include <cmath>

#include "platform/math/mathf.h"

namespace Velmora::Brackfield::Interface {

namespace {

// The target in the eye's frame: x right, y up, z ahead.
engine::Vector3 InEyeFrame(const VoiceCueView& view, const engine::Vector3& target) {
    return engine::Inverse(view.rotation) * (target - view.position);
}

// Where the ray from the centre along `direction` leaves the rectangle `half`.
engine::Vector2 OnTheEdge(engine::Vector2 direction, engine::Vector2 half) {
    const float sx = std::abs(direction.x) > 1e-6f ? half.x / std::abs(direction.x) : 1e30f;
    const float sy = std::abs(direction.y) > 1e-6f ? half.y / std::abs(direction.y) : 1e30f;
    return direction * std::min(sx, sy);
}

}  // namespace

bool InView(const VoiceCueView& view, const engine::Vector3& target) {
    const engine::Vector3 eye = InEyeFrame(view, target);
    if (eye.z <= 0.0f) return false;
    const float tanHalfV = std::tan(engine::Mathf::Deg2Rad * 0.5f * view.verticalFov);
    const float tanHalfH = tanHalfV * view.aspect;
    return std::abs(eye.x) <= eye.z * tanHalfH && std::abs(eye.y) <= eye.z * tanHalfV;
}

VoiceCue PlaceVoiceCue(const VoiceCueView& view, const engine::Vector3& target, float gain) {
    VoiceCue cue;
    if (!(gain >= kHeardGain) || InView(view, target)) return cue;
    const engine::Vector3 eye = InEyeFrame(view, target);
    engine::Vector2 direction(eye.x, eye.y);
    const float length = engine::Magnitude(direction);
    // Straight behind (or above or below with nothing to the side): the bottom edge, where a
    // player turning round looks first.
    direction = length > 1e-4f ? direction / length : engine::Vector2(0.0f, -1.0f);
    const float loud = engine::Mathf::InverseLerp(kHeardGain, 1.0f, std::min(gain, 1.0f));
    cue.shown = true;
    cue.direction = direction;
    cue.size = engine::Mathf::Lerp(kCueSmallest, kCueLargest, loud);
    const engine::Vector2 room(std::max(0.0f, view.halfExtent.x - kCueInset),
                               std::max(0.0f, view.halfExtent.y - kCueInset));
    cue.position = OnTheEdge(direction, room);
    cue.color = engine::Lerp(kCueFar, kCueNear, loud);
    return cue;
}

}  // namespace Velmora::Brackfield::Interface
