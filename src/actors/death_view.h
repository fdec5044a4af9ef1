#pragma once
// What the player sees in the moment after dying: a camera left at the eye with its lens, which
// backs away and rises while it keeps the limp body in the middle of the view, so that the fall
// is seen before the death panel covers it. It hears for the player too. It goes when the player
// plays again (revived) or the scene goes.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vector.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

class DeathView : public engine::Component {
public:
    static constexpr float kBackSeconds = 1.0f;   // to its resting place
    static constexpr float kBackDistance = 2.5f;  // metres from the body, along the ground
    static constexpr float kHeight = 1.8f;        // metres above the body's feet at rest
    static constexpr float kLookHeight = 0.4f;    // metres above the feet: the fallen figure

    // The limp body looked at.
    engine::Ref<engine::Transform> body;

    // A view that starts where `eye` is, with its lens, looking at `body`.
    static DeathView& Open(const engine::Camera& eye, engine::Transform& body);

    void LateUpdate() override;

    // The point looked at, and where the view rests.
    engine::Vector3 LookPoint() const;
    engine::Vector3 RestingPlace() const;

private:
    engine::Vector3 from_{0.0f};
    float elapsed_ = 0.0f;
};
