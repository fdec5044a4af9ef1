#pragma once
// The physics gun's beam: a curve from the muzzle that bends through the hold point to the spot
// caught on the held object, drawn by the line renderer of its own object while something is
// held, with its texture scrolling along it.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"

namespace engine {
class GameObject;
class LineRenderer;
}  // namespace engine

namespace Velmora::Brackfield {

class PhysicsGunInteractionBehavior;

class GunLineRenderer : public engine::Component {
public:
    GunLineRenderer();

    // Identifier of the material property "_MainTex".
    int MainTex = 0;
    // Texture scroll per second.
    engine::Vector2 _uvAnimationRate{1.0f, 0.0f};
    engine::Vector2 _uvOffset{0.0f, 0.0f};
    // Number of points of the beam (at least 2).
    int _arcResolution = 12;
    std::vector<engine::Vector3> _inputPoints;
    engine::Ref<engine::LineRenderer> _lineRenderer;
    engine::Ref<engine::GameObject> _objectToHightlight;
    // Found in the scene at start when the scene does not name it.
    engine::Ref<PhysicsGunInteractionBehavior> _physicsGun;

    void Start() override;
    void LateUpdate() override;

    // Listener of the gun's grab event: a present object starts the beam, none stops it.
    void OnObjectGrabbed(engine::GameObject* grabbedObject);
    void StartLineRenderer(engine::GameObject& objectToHighlight);
    void StopLineRenderer();
    // Fills the beam's points: a quadratic curve from `a` through a control point 60 % of the
    // way to `b`, ending at `c`.
    void UpdateArcPoints(const engine::Vector3& a, const engine::Vector3& b,
                         const engine::Vector3& c);

private:
    void HandPointsToLine();
};

}  // namespace Velmora::Brackfield
