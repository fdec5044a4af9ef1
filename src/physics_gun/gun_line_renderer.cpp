/*
 * Draws the beam between the three points that the physics gun publishes. The gun's grab event
 * switches the line renderer on and off, and that enabled flag is also what lets the per-frame
 * update run. Each frame then rebuilds the curve in a reused point buffer, scrolls the texture and
 * hands the buffer to the line. Start has to come first, since it sizes the buffer and subscribes
 * to the gun.
 */
#include "physics_gun/gun_line_renderer.h"

#include <algorithm>

#include "physics_gun/physics_gun_interaction_behavior.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/refusal.h"
#include "platform/core/time.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/shader.h"

namespace Velmora::Brackfield {

using engine::Vector3;

GunLineRenderer::GunLineRenderer() : MainTex(engine::Shader::PropertyToID("_MainTex")) {}

void GunLineRenderer::Start() {
    engine::LineRenderer* line = gameObject().GetComponent<engine::LineRenderer>();
    if (!line) line = &gameObject().AddComponent<engine::LineRenderer>();
    _lineRenderer = line;
    // The curve needs at least a first point and a separate end point.
    if (_arcResolution < 2) {
        engine::Refuse(*this, __func__,
                       fmt::format("_arcResolution {} is below 2; using 2", _arcResolution));
        _arcResolution = 2;
    }
    _inputPoints.assign(size_t(_arcResolution), Vector3(0.0f));
    line->set_positionCount(_arcResolution);
    // Stays hidden until a grab; without a gun nothing ever enables it from here.
    line->set_enabled(false);
    if (!_physicsGun) _physicsGun = PhysicsGunInteractionBehavior::FindInScene();
    PhysicsGunInteractionBehavior* gun = _physicsGun.get();
    if (!gun) {
        engine::Debug::LogError("GunLineRenderer is missng a PhysicsGunInteractionBehavior (" +
                                gameObject().name() + ")");
        return;
    }
    gun->OnObjectGrabbed.AddListener(*this, &GunLineRenderer::OnObjectGrabbed);
}

void GunLineRenderer::OnObjectGrabbed(engine::GameObject* grabbedObject) {
    if (grabbedObject) {
        StartLineRenderer(*grabbedObject);
    } else {
        StopLineRenderer();
    }
}

void GunLineRenderer::StartLineRenderer(engine::GameObject& objectToHighlight) {
    if (engine::LineRenderer* line = _lineRenderer.get()) line->set_enabled(true);
    _objectToHightlight = objectToHighlight;
}

void GunLineRenderer::StopLineRenderer() {
    if (engine::LineRenderer* line = _lineRenderer.get()) line->set_enabled(false);
    // Collapses the old beam to one point, so enabling the line again does not show the previous
    // shape before the next update.
    UpdateArcPoints(Vector3(0.0f), Vector3(0.0f), Vector3(0.0f));
    HandPointsToLine();
    _objectToHightlight = nullptr;
}

void GunLineRenderer::LateUpdate() {
    engine::LineRenderer* line = _lineRenderer.get();
    PhysicsGunInteractionBehavior* gun = _physicsGun.get();
    if (!line || !line->enabled() || !gun) return;
    UpdateArcPoints(gun->StartPoint, gun->MidPoint, gun->EndPoint);
    // With a rate of (1, 0), half a second moves the offset by -0.5 in x.
    _uvOffset -= _uvAnimationRate * engine::Time::deltaTime();
    line->material()->SetTextureOffset(MainTex, _uvOffset);
    HandPointsToLine();
}

void GunLineRenderer::UpdateArcPoints(const Vector3& a, const Vector3& b, const Vector3& c) {
    const int n = int(_inputPoints.size());
    // An empty buffer would make the last index below -1.
    if (n == 0) return;
    const Vector3 control = a + (b - a) * 0.6f;
    // t stops at (n - 2) / n: the last segment runs straight from there to c.
    for (int i = 0; i < n - 1; ++i) {
        const float t = std::clamp(float(i) / float(n), 0.0f, 1.0f);
        // Nested interpolation gives the quadratic curve: with a at 0, b and c at 10, the control
        // lies at 6 and t = 0.5 gives 5.5.
        _inputPoints[size_t(i)] =
            engine::Lerp(engine::Lerp(a, control, t), engine::Lerp(control, c, t), t);
    }
    _inputPoints[size_t(n - 1)] = c;
}

void GunLineRenderer::HandPointsToLine() {
    if (engine::LineRenderer* line = _lineRenderer.get()) line->SetPositions(_inputPoints);
}

}  // namespace Velmora::Brackfield
