#pragma once
// Keeps the first-person view off the walls. The view motions (leaning above all) carry the
// camera out of the body, up to a hand's breadth from a wall, where one brick fills the screen.
// Just before the camera draws, this pulls it back along the line from the head (on the body's
// axis) until it stands `clearance` away from what it would have met; the pose is given back
// when the camera has drawn, so the motions and the look keep their own.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"

namespace engine {
class Transform;
}

namespace Velmora::Brackfield {

class ViewClearance : public engine::Component {
public:
    // The point on the body's axis the view is pulled back towards.
    engine::Ref<engine::Transform> head;
    float clearance = 0.3f;
    // What the view keeps its distance from (triggers never count).
    int layerMask = ~0;

    void OnPreRender() override;
    void OnPostRender() override;

    // Where the camera drew its last picture from.
    const engine::Vector3& drawnFrom() const { return drawnFrom_; }

private:
    bool moved_ = false;
    engine::Vector3 restore_{0.0f};
    engine::Vector3 drawnFrom_{0.0f};
};

}  // namespace Velmora::Brackfield
