#pragma once
// Where the screen shows a nextbot that is heard but not seen: a cue at the edge of the view,
// on the side the nextbot is, larger and redder as its voice grows louder. Pure geometry, so the
// rule can be read and tested without a scene.
//
// A nextbot is heard while its voice keeps at least `kHeardGain` of its volume (with the voice's
// falloff, full within 3 m, a tenth at 30 m) and seen while it lies inside the view's frustum;
// only the heard and unseen get a cue.
#include "platform/math/color.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"

namespace Velmora::Brackfield::Interface {

// The eye the cues are placed for.
struct VoiceCueView {
    engine::Vector3 position{};
    engine::Quaternion rotation{};  // looks along its +z, up along +y
    float verticalFov = 60.0f;      // degrees, 1..179
    float aspect = 16.0f / 9.0f;    // width over height
    engine::Vector2 halfExtent{};   // half the cue area (canvas units), centred on the view
};

struct VoiceCue {
    bool shown = false;
    engine::Vector2 position{};   // centre of the cue, canvas units from the view's centre
    engine::Vector2 direction{};  // unit, towards the nextbot in the screen's plane (+y up)
    float size = 0.0f;            // canvas units across
    engine::Color color{};
};

inline constexpr float kHeardGain = 0.1f;     // a tenth of the voice: 30 m for the nextbots
inline constexpr float kCueSmallest = 64.0f;  // canvas units, at the edge of hearing
inline constexpr float kCueLargest = 140.0f;  // canvas units, at full volume
inline constexpr float kCueInset = 90.0f;     // canvas units kept clear of the view's edge
inline const engine::Color kCueFar{1.0f, 0.86f, 0.15f, 0.95f};   // yellow
inline const engine::Color kCueNear{1.0f, 0.12f, 0.08f, 0.95f};  // red

// The cue of a nextbot at `target` whose voice keeps `gain` (0..1) of its volume at the eye.
VoiceCue PlaceVoiceCue(const VoiceCueView& view, const engine::Vector3& target, float gain);

// Whether `target` lies inside the view's frustum (in front, within both fields of view).
bool InView(const VoiceCueView& view, const engine::Vector3& target);

}  // namespace Velmora::Brackfield::Interface
