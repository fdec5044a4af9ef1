/*
 * Keeps the footstep player's two clips in step with the ground. Start probes once, then Update
 * probes again every `probeInterval` seconds and swaps the clips only when the surface has
 * changed.
 */
#include "content/footstep_surface.h"

#include "character/footstep_player.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

using namespace engine;

namespace content {

void FootstepSurface::Start() {
    // Use runs here without comparing: current_ already starts as Concrete, so on concrete Update
    // alone would see no change and never set the clips.
    Use(Probe());
}

void FootstepSurface::Update() {
    if (Time::time() < nextProbe_) return;
    nextProbe_ = Time::time() + probeInterval;
    if (const sounds::Surface now = Probe(); now != current_) Use(now);
}

sounds::Surface FootstepSurface::Probe() const {
    // From the middle of the body down, past the player's own colliders.
    const Vector3 from = transform().position() + Vec3::up;
    // Starting 1 m up, the ray is 1 + reach long, 2.5 m by default, and so ends `reach` below the
    // object's position.
    for (const RaycastHit& hit :
         Physics::RaycastAll(from, -Vec3::up, 1.0f + reach, Physics::kDefaultRaycastLayers,
                             QueryTriggerInteraction::Ignore)) {
        if (!hit.collider || hit.collider->transform().IsChildOf(transform())) continue;
        return sounds::SurfaceOfTag(hit.collider->gameObject().tag(), ground);
    }
    return ground;
}

void FootstepSurface::Use(sounds::Surface surface) {
    current_ = surface;
    if (auto* steps = footsteps.get()) {
        steps->audioClipWalking = sounds::FootstepSound(surface, false);
        steps->audioClipRunning = sounds::FootstepSound(surface, true);
    }
}

}  // namespace content
