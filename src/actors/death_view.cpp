/*
 * Builds a second camera at the dying player's eye and, each late update, moves it along an eased
 * path to a resting place behind and above the body. Open must fill in body and from_ before the
 * first update, because both the path and the look point are worked out from them.
 */
#include "actors/death_view.h"

#include <algorithm>

#include "platform/audio/audio_listener.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"

using namespace engine;

DeathView& DeathView::Open(const Camera& eye, Transform& body) {
    GameObject& go = World::current().CreateGameObject("Death View");
    go.transform().set_position(eye.transform().position());
    go.transform().set_rotation(eye.transform().rotation());
    Camera& camera = go.AddComponent<Camera>();
    camera.set_fieldOfView(eye.fieldOfView());
    camera.set_nearClipPlane(eye.nearClipPlane());
    camera.set_farClipPlane(eye.farClipPlane());
    camera.set_cullingMask(eye.cullingMask());
    camera.set_clearFlags(eye.clearFlags());
    camera.set_backgroundColor(eye.backgroundColor());
    camera.set_depth(eye.depth());
    go.AddComponent<AudioListener>();
    DeathView& view = go.AddComponent<DeathView>();
    view.body = body;
    view.from_ = eye.transform().position();
    return view;
}

Vector3 DeathView::LookPoint() const {
    const Transform* b = body.get();
    // Once the body is gone the starting point stands in for it, so the view still has somewhere
    // to look.
    return (b ? b->position() : from_) + Vector3(0.0f, kLookHeight, 0.0f);
}

Vector3 DeathView::RestingPlace() const {
    const Vector3 look = LookPoint();
    // Back the way the eye was from the body; straight back when it stood right over it.
    Vector3 away = from_ - look;
    away.y = 0.0f;
    // Under a centimetre of ground distance gives no usable direction to normalise. The camera's
    // own forward may be tilted, hence the second flattening below.
    if (Magnitude(away) < 0.01f) away = -transform().forward();
    away.y = 0.0f;
    // With the eye at (0, 1.6, 0) and the body at (0, 0, 3), the look point is (0, 0.4, 3), away
    // is (0, 0, -1) and the view rests at (0, 1.8, 0.5).
    return look + Normalize(away) * kBackDistance + Vector3(0.0f, kHeight - kLookHeight, 0.0f);
}

void DeathView::LateUpdate() {
    elapsed_ += Time::deltaTime();
    const float t = std::clamp(elapsed_ / kBackSeconds, 0.0f, 1.0f);
    // Halfway through the time, t = 0.5 gives 0.75 of the way.
    const float eased = t * (2.0f - t);  // fast away, settling
    // Measured from the fixed start rather than the current position, while the end is worked out
    // anew each frame and so follows a body that still moves.
    const Vector3 at = Lerp(from_, RestingPlace(), eased);
    transform().set_position(at);
    const Vector3 look = LookPoint() - at;
    if (Magnitude(look) > 0.01f) transform().set_rotation(LookRotation(look, Vec3::up));
}
